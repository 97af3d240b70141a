#pragma once
// The item hanging from a drifting balloon. When its balloon pops it falls; on
// the object named "Ground" it lands with its "accion" animation and a sound and
// is removed after one cycle; into the object named "Box" it counts as caught.
// A dropped item is also removed once it is below limitY.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class AutoDestroyAudio;
class Body2D;
class CircleCollider2D;
class SkeletonAnimation;

class BalloonItem : public Component {
  VB_COMPONENT(BalloonItem, Component)
 public:
  // Called when the item falls into the box: its type, world point.
  using BurstCallback = std::function<void(int type, Vec2 burstPosition)>;

  // Identity passed to onBurst (the item's "type"; Component::type() names the class).
  int itemType = 0;
  // A dropped item below this y (world units) is removed.
  float limitY = -100;

  // Called on a catch; may be empty.
  BurstCallback onBurst;
  // The landing sound; a clip named "bomb" also shakes the camera and vibrates the device.
  Handle<AudioSource> audioSource;
  // Plays "accion" on landing.
  Handle<SkeletonAnimation> skeletonAnimation;
  // Made dynamic when the item is dropped, static when it lands.
  Handle<Body2D> rigidbody2D;
  // The contact shape.
  Handle<CircleCollider2D> collider2D;
  // A second landing sound that keeps playing after the item is gone.
  Handle<AutoDestroyAudio> autoDestroyAudio;
  // In contact or landing: while set, destroy does nothing.
  bool isInAction = false;

  // Falls: becomes a top-level object with a dynamic body.
  void drop();
  // Removes the item, unless it is in action. Its detached sound plays on to its end.
  void destroy();
  // Removes the item whatever it is doing (its owner leaving, off screen).
  void remove();
  void setType(int value) { itemType = value; }
  void setOnBurst(BurstCallback callback) { onBurst = std::move(callback); }
  // True once drop has been called.
  bool dropped() const { return dropped_; }
  // True from landing on the ground until removed.
  bool landing() const { return landing_; }

  // Waits 0.2 s, then plays the detached sound.
  Routine playAudioClipDelay();

  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void contactBegan(Object& other);
  void contactEnded(Object& other);
  void land();
  void animationComplete(const std::string& name);
  // Contacts with objects that are neither the ground nor the box, open now.
  int otherContacts_ = 0;
  // The detached sound's own object, taken before the first frame.
  Handle<Object> soundHolder_;
  bool dropped_ = false;
  bool landing_ = false;
};

}  // namespace vb
