#pragma once
// Scenes by name or build index. A load replaces every object of the current
// scene except those kept across loads, at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace vb {

class World;

// A scene loading in the background: done once it has replaced the current scene.
struct SceneLoadOperation {
  bool isDone = false;
  float progress = 0;  // 0..1
};

class SceneManager : public System {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  // The manager of a world, made on first use.
  static SceneManager& of(World& world);

  // Scene files in build order (index 0 is the start scene). Names are the file names without ".json".
  void setBuildList(std::vector<std::string> paths);
  // Reads the build list from a JSON file {"scenes": [...]} under the asset folder.
  bool loadBuildList(const std::string& path = "scenes/build.json");
  const std::vector<std::string>& buildList() const { return build_; }
  int buildIndexOf(const std::string& name) const;

  // At the end of this frame. False (and a log line) when there is no such scene.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  // Loads during the next frame and activates itself.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
  // Loads now; for start-up and tests. Reports problems in the file as errors.
  bool loadNow(const std::string& pathOrName);

  const std::string& activeSceneName() const { return activeName_; }
  int activeBuildIndex() const { return buildIndexOf(activeName_); }

  void onFrameEnd(World& world) override;

 private:
  std::string pathOf(const std::string& nameOrPath) const;
  struct Request {
    std::string path;
    std::shared_ptr<SceneLoadOperation> operation;
    std::uint64_t notBeforeFrame = 0;
  };
  World& world_;
  std::vector<std::string> build_;
  std::vector<Request> requests_;
  std::string activeName_;
  int nextSceneId_ = 2;
};

}  // namespace vb
