#pragma once
// A button in the game world (not in the UI): a press of its collider plays its
// sound and one of four looks, and `time` seconds later raises onTouched. A
// SpineSkeleton button locks every ButtonWorld while its press plays out.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/event_list.h"
#include "game/input/collider_press.h"

namespace vb {

class AudioSource;
class Sprite;
class SpriteRenderer;

// The look of a press.
enum class TypeButtonWorld {
  None,            // the pressed sprite only, when set
  SpriteSwap,      // the same: the pressed sprite while held
  ScaleAnimation,  // a scale pulse out to `scale` and back
  SpineSkeleton,   // the skeleton plays "button", then "idle"; every ButtonWorld waits for it
};

class ButtonWorld : public Component {
  VB_COMPONENT(ButtonWorld, Component)
 public:
  // Seconds of each leg of the ScaleAnimation pulse.
  static constexpr float kPulseLeg = 0.25f;
  // Seconds between "idle" and the lock's release for a SpineSkeleton button.
  static constexpr float kSkeletonSettle = 0.2f;

  // The look of a press (named buttonType: "type" names the component in scene files).
  TypeButtonWorld buttonType = TypeButtonWorld::None;
  // Uniform local scale at the top of the ScaleAnimation pulse.
  float scale = 1.2f;
  // Seconds between the press and onTouched.
  float time = 0.5f;
  // Shown while the press is held (any type); none keeps the sprite.
  std::shared_ptr<Sprite> pressedSprite;
  // Raised `time` seconds after a press.
  EventList onTouched;

  // Local scale before the first press.
  Vec3 originalScale{1, 1, 1};
  // The object's sprite renderer, if any, and its sprite at start.
  Handle<SpriteRenderer> spriteRenderer;
  std::shared_ptr<Sprite> normalSprite;
  // The object's sound source, if any.
  Handle<AudioSource> Audio;
  // False while a SpineSkeleton button plays its press; every ButtonWorld ignores presses then.
  static bool corrutineFinished;

  // Waits `time`, lets a SpineSkeleton button settle and release the lock, then raises onTouched.
  Routine action();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void pressed();
  void released();

  ColliderPress press_;
};

}  // namespace vb
