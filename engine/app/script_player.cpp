/*
 * Walks one time-sorted command list with two independent cursors. applyDue moves next_ before a
 * frame and sends input and resizes; takeDueScreenshots moves nextShot_ after it and handles only
 * the screenshots. Each cursor steps over the commands the other one handles, so playback is
 * finished once both have reached the end.
 */
#include "engine/app/script_player.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace vb {

namespace {
// Slack for frame times built by adding: sixty steps of 1/60 s may sum to just under 1.0, and a
// command at 1.0 should still run in that frame.
constexpr double kTimeEpsilon = 1e-6;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Input* input, Screenshot screenshot, Resize resize)
    : commands_(std::move(commands)), input_(input), screenshot_(std::move(screenshot)), resize_(std::move(resize)) {}

void ScriptPlayer::applyDue(double time) {
  for (; next_ < commands_.size() && commands_[next_].time <= time + kTimeEpsilon; ++next_) {
    const ScriptCommand& c = commands_[next_];
    // Without an input the commands are dropped, resizes included, but the cursor still advances,
    // so finished() can become true.
    if (!input_) continue;
    // Converted as each command is applied, so a point that follows a resize in the same batch is
    // computed after the resize callback has run.
    Vec2 at = input_->fromScreenFraction(c.x, c.y);
    switch (c.verb) {
      case ScriptCommand::Verb::Down:
        input_->injectDown(c.id, at);
        break;
      case ScriptCommand::Verb::Move:
        input_->injectMove(c.id, at);
        break;
      case ScriptCommand::Verb::Up:
        input_->injectUp(c.id, at);
        break;
      case ScriptCommand::Verb::Cancel:
        input_->injectCancel(c.id);
        break;
      case ScriptCommand::Verb::Tap:
        input_->injectTap(at);
        break;
      case ScriptCommand::Verb::Key:
        input_->injectKey(c.text);
        break;
      case ScriptCommand::Verb::Tilt:
        input_->injectTilt({c.x, c.y, c.z});
        break;
      case ScriptCommand::Verb::MouseDown:
        input_->injectMouseDown(at, static_cast<int>(c.id));
        break;
      case ScriptCommand::Verb::MouseMove:
        input_->injectMouseMove(at);
        break;
      case ScriptCommand::Verb::MouseUp:
        input_->injectMouseUp(at, static_cast<int>(c.id));
        break;
      case ScriptCommand::Verb::KeyDown:
        input_->injectKeyDown(c.text);
        break;
      case ScriptCommand::Verb::KeyUp:
        input_->injectKeyUp(c.text);
        break;
      case ScriptCommand::Verb::Resize:
        if (resize_) resize_(static_cast<int>(c.id), static_cast<int>(c.height));
        break;
      case ScriptCommand::Verb::Screenshot:
        break;
    }
  }
}

void ScriptPlayer::takeDueScreenshots(double time) {
  for (; nextShot_ < commands_.size() && commands_[nextShot_].time <= time + kTimeEpsilon; ++nextShot_) {
    const ScriptCommand& c = commands_[nextShot_];
    if (c.verb != ScriptCommand::Verb::Screenshot) continue;
    // A missing callback is logged as a failure just like one that returns false; either way the
    // cursor moves on and the shot is not tried again.
    if (screenshot_ && screenshot_(c.text))
      Log::info("screenshot: " + c.text);
    else
      Log::error("could not write the screenshot '" + c.text + "'");
  }
}

}  // namespace vb
