/*
 * Resolves scene names, build indices and paths to files and swaps the world's active scene for
 * what such a file holds. The load calls only queue a request with its resolved path; onFrameEnd()
 * takes out the requests that are due and passes the last one to loadNow(), which swaps at once.
 * Async requests also carry a shared operation, through which the caller sees progress and
 * completion.
 */
#include "engine/scene/scene_manager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"

namespace vb {
namespace {
std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

SceneManager& SceneManager::of(World& world) {
  if (auto* s = world.system<SceneManager>()) return *s;
  return *world.addSystem<SceneManager>(world);
}

void SceneManager::setBuildList(std::vector<std::string> paths) { build_ = std::move(paths); }

bool SceneManager::loadBuildList(const std::string& path) {
  std::string text, why;
  if (!readTextFile(assetPath(path), text, kMaxSettingsFileBytes, &why)) {
    Log::error(path + ": cannot read the file (" + why + ")");
    return false;
  }
  nlohmann::json j;
  if (!parseJsonText(text, j, why)) {
    Log::error(path + ": " + why);
    return false;
  }
  try {
    // The list is filled aside and moved in only when complete, so a missing key or a non-string
    // entry leaves the old build list untouched.
    std::vector<std::string> list;
    for (const auto& s : j.at("scenes")) list.push_back(s.get<std::string>());
    build_ = std::move(list);
    return true;
  } catch (const std::exception&) {
    Log::error(path + ": expected {\"scenes\": [\"scenes/name.json\", ...]}");
    return false;
  }
}

int SceneManager::buildIndexOf(const std::string& name) const {
  // An entry answers to its file stem or its full path, and the first match wins:
  // "scenes/cave.json" is found as "cave" or as "scenes/cave.json".
  for (std::size_t i = 0; i < build_.size(); ++i)
    if (stem(build_[i]) == name || build_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::pathOf(const std::string& nameOrPath) const {
  int index = buildIndexOf(nameOrPath);
  if (index >= 0) return build_[index];
  // A scene outside the build list is reachable only by a path ending in ".json" whose file
  // exists; a bare name is not tried as a file.
  if (nameOrPath.ends_with(".json") && fileExists(assetPath(nameOrPath))) return nameOrPath;
  return {};
}

bool SceneManager::loadScene(const std::string& name) {
  std::string path = pathOf(name);
  if (path.empty()) {
    Log::error("no scene named '" + name + "' in the build list");
    return false;
  }
  // Frame 0 is never later than the current frame, so the request is due at the next onFrameEnd().
  requests_.push_back({path, nullptr, 0});
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    Log::error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  requests_.push_back({build_[buildIndex], nullptr, 0});
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
  std::string path = pathOf(name);
  auto op = std::make_shared<SceneLoadOperation>();
  if (path.empty()) {
    Log::error("no scene named '" + name + "' in the build list");
    return op;  // never done, like a load that cannot finish
  }
  // Requested in frame 10, this holds 11: the end of frame 10 leaves it waiting, the end of frame
  // 11 runs it.
  requests_.push_back({path, op, world_.time().frameCount + 1});
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    Log::error("no scene with build index " + std::to_string(buildIndex));
    return std::make_shared<SceneLoadOperation>();
  }
  return loadSceneAsync(stem(build_[buildIndex]));
}

bool SceneManager::loadNow(const std::string& pathOrName) {
  std::string path = pathOf(pathOrName);
  if (path.empty()) path = pathOrName;
  LoadReport report;
  std::string text, why;
  // Reading comes before unloading, so an unreadable file leaves the current scene in place.
  if (!readTextFile(assetPath(path), text, kMaxAssetFileBytes, &why)) {
    Log::error(path + ": cannot read the file (" + why + ")");
    return false;
  }
  auto roots = readSceneText(world_, path, text, report);
  int oldScene = world_.activeSceneId();
  int newScene = nextSceneId_++;
  // The old scene goes before the new roots are adopted under a fresh id, which keeps the two sets
  // of objects apart. Errors inside the file do not stop the swap; they only make the result
  // false.
  world_.unloadScene(oldScene);
  world_.setActiveSceneId(newScene);
  activeName_ = stem(path);
  for (auto& r : roots) world_.adopt(std::move(r), nullptr, newScene);
  world_.notifySceneLoaded(activeName_);
  return report.errors == 0;
}

void SceneManager::onFrameEnd(World& world) {
  if (requests_.empty()) return;
  std::vector<Request> waiting;
  std::vector<Request> due;
  for (auto& r : requests_) (r.notBeforeFrame > world.time().frameCount ? waiting : due).push_back(std::move(r));
  // The queue is replaced before loading, so a request made while loadNow() runs lands in
  // requests_ for a later frame end.
  requests_ = std::move(waiting);
  if (due.empty()) return;
  // The last request of the frame wins; earlier ones are done too, as they were replaced.
  Request last = due.back();
  if (last.operation) last.operation->progress = 0.9f;
  loadNow(last.path);
  for (auto& r : due)
    if (r.operation) {
      r.operation->progress = 1;
      r.operation->isDone = true;
    }
}

}  // namespace vb
