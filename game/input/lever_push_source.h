#pragma once
// What the flippers read each frame: whether a finger holds the left or the
// right half of the screen. The pinball's touch controller derives from this and
// sets the flags; the lever finds the latest one made.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class LeverPushSource : public Component {
  VB_COMPONENT(LeverPushSource, Component)
 public:
  // True while the left flipper is held.
  bool PushLeft = false;
  // True while the right flipper is held.
  bool PushRigh = false;

  // Set the flags from scene events (a hold button standing in for a screen half).
  void pushLeft(bool held) { PushLeft = held; }
  void pushRight(bool held) { PushRigh = held; }

  // The latest source made that is still alive; none when there is none.
  static LeverPushSource* current() { return current_.get(); }

 protected:
  void onCreate() override { current_ = this; }

 private:
  static Handle<LeverPushSource> current_;
};

}  // namespace vb
