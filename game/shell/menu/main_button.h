#pragma once
// One icon of the main menu: a skeletal-animated button on a touchable object.
// A touch that ends within 0.1 world units of where it began (not a scroll)
// plays the press animation and its sound; when that animation has played one
// full cycle the icon raises onTouched, which the scene binds to the menu's
// touchButton with the icon's catalogue index. One press per menu visit.
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/event_list.h"

namespace vb {

class AudioSource;
class SkeletonAnimation;
class TouchGameObject;

class MainButton : public Component {
  VB_COMPONENT(MainButton, Component)
 public:
  // Farthest a touch may travel between began and ended and still press, world units.
  static constexpr float kMaxTouchTravel = 0.1f;

  // Raised when a press has played its animation.
  EventList onTouched;

  // The icon's skeletal animation, from its own object.
  Handle<SkeletonAnimation> skeletonAnimation;
  // The touchable on its own object.
  Handle<TouchGameObject> touchGameObject;
  // World point where the current touch began.
  Vec2 initTouch;
  // Its own object's audio source, holding the press sound.
  Handle<AudioSource> audioSource;

 protected:
  void onEnable() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void animationComplete(const std::string& name);
  // Whether a world point lies inside the visible window of the scroll view holding the icon.
  bool insideWindow(Vec2 point) const;
  bool setUp_ = false;
  bool beganInside_ = false;
};

}  // namespace vb
