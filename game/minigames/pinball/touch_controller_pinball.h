#pragma once
// The flippers' input: a finger on the right half of the screen holds the right
// flipper up, one on the left half the left flipper. Only the first three
// fingers count, and none that is over an interface element; in desktop builds
// the held mouse button counts too. Each finger holds only the side it is on
// now, so a finger sliding across the middle lets go of the side it left.
#include <map>

#include "game/input/lever_push_source.h"

namespace vb {

class TouchControllerPinball : public LeverPushSource {
  VB_COMPONENT(TouchControllerPinball, LeverPushSource)
 public:
  // Side values of finger1Touch and finger2Touch.
  static constexpr int kRight = 1;
  static constexpr int kLeft = 2;

  // The instance, set when it is made.
  static Handle<TouchControllerPinball> touchPinBall;

  // Layers of interface elements (kept from the scene; interface hits are tested on every canvas).
  int UILayerMask = 0;
  // Half the screen width in pixels (whole pixels).
  int Center = 0;
  // The side last pressed by the first finger and by any later finger (1 right, 2 left, 0 none).
  int finger1Touch = 0;
  int finger2Touch = 0;

  static void resetStatics() { touchPinBall.reset(); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void clearAll();
  // The side each counted finger holds, by finger id.
  std::map<int, int> sides_;
};

}  // namespace vb
