/*
 * Turns touches, and the mouse in desktop builds, into the two push flags of the flippers. Each
 * update first drops fingers that are gone, then records the side of each counted finger in
 * sides_, and last derives PushLeft and PushRigh from that map.
 */
#include "game/minigames/pinball/touch_controller_pinball.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/ui_raycast.h"

namespace vb {

Handle<TouchControllerPinball> TouchControllerPinball::touchPinBall;

VB_REFLECT(TouchControllerPinball) { r.field("UILayerMask", &TouchControllerPinball::UILayerMask); }

namespace {
constexpr int kCountedFingers = 3;
}

void TouchControllerPinball::onCreate() {
  LeverPushSource::onCreate();
  touchPinBall = this;
}

// Starts with both flippers down, so a side held before does not carry over.
void TouchControllerPinball::onEnable() { clearAll(); }

void TouchControllerPinball::clearAll() {
  PushLeft = false;
  PushRigh = false;
  finger1Touch = 0;
  finger2Touch = 0;
  sides_.clear();
}

void TouchControllerPinball::onUpdate() {
  Input* input = Input::of(world());
  if (!input) return;
  // A point exactly on Center counts as left: with a width of 1080, x = 540 is left and 541 is
  // right.
  Center = Screen::width() / 2;
  auto sideOf = [this](float x) { return x > static_cast<float>(Center) ? kRight : kLeft; };

  const std::vector<Touch>& touches = input->touches();
  // Fingers that are gone (lifted or taken by the system) hold nothing.
  for (auto it = sides_.begin(); it != sides_.end();) {
    bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    it = present ? std::next(it) : sides_.erase(it);
  }
  const int counted = std::min(kCountedFingers, static_cast<int>(touches.size()));
  for (int i = 0; i < counted; ++i) {
    const Touch& t = touches[static_cast<std::size_t>(i)];
    if (isPointerOverUI(world(), t.position)) continue;
    switch (t.phase) {
      case TouchPhase::Began:
      case TouchPhase::Moved: {
        int side = sideOf(t.position.x);
        sides_[t.fingerId] = side;
        (i == 0 ? finger1Touch : finger2Touch) = side;
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        sides_.erase(t.fingerId);
        break;
      // A resting finger needs no update, because its entry in sides_ stays from an earlier frame.
      case TouchPhase::Stationary:
        break;
    }
  }
  // Two fingers on one side keep that flipper up until both have left it.
  bool left = false, right = false;
  for (const auto& [finger, side] : sides_) (side == kRight ? right : left) = true;

  if (isDesktopBuild() && input->mouseButton() && !isPointerOverUI(world(), input->mousePosition())) {
    (sideOf(input->mousePosition().x) == kRight ? right : left) = true;
  }
  PushLeft = left;
  PushRigh = right;
}

}  // namespace vb
