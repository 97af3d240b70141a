#pragma once
// Plays an input script into the world's input, and takes its screenshots.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/script.h"

namespace vb {

class Input;

class ScriptPlayer {
 public:
  using Screenshot = std::function<bool(const std::string& path)>;
  using Resize = std::function<void(int width, int height)>;
  ScriptPlayer(std::vector<ScriptCommand> commands, Input* input, Screenshot screenshot, Resize resize = {});

  // Before a frame whose game time is `time`: hands every input command due by then to the input.
  void applyDue(double time);
  // After that frame: takes the screenshots due by then.
  void takeDueScreenshots(double time);
  bool finished() const { return next_ >= commands_.size() && nextShot_ >= commands_.size(); }

 private:
  std::vector<ScriptCommand> commands_;
  Input* input_;
  Screenshot screenshot_;
  Resize resize_;
  std::size_t next_ = 0;
  std::size_t nextShot_ = 0;
};

}  // namespace vb
