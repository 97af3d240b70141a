#pragma once
// A bubble gun and a duck. Holding a finger on the gun shoots a soap bubble
// each time more than timeOfTap has built up, a quick tap shoots one; a finger
// moving through a bubble pops it; a trail follows the finger; the duck quacks
// when tapped. No goal, no completion.
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class BoxCollider2D;
class ParticleSystem;
class SkeletonAnimation;
class SpawnObjects;
class TouchHandler;

class GameControllerBubbleShooter : public MinigameBaseController {
  VB_COMPONENT(GameControllerBubbleShooter, MinigameBaseController)
 public:
  // Tag of the bubbles.
  static constexpr const char* kBubbleTag = "Bubble";

  // The duck: "pressed" once when tapped, then "idle".
  Handle<SkeletonAnimation> duck;
  // The trail that follows the finger.
  Handle<ParticleSystem> rastro;
  // Seconds of holding per bubble; a shorter touch shoots one on release.
  float timeOfTap = 0.1f;
  // The gun's touch zone.
  Handle<BoxCollider2D> gunCollider;
  // Makes the bubbles at the gun's mouth.
  Handle<SpawnObjects> spawner;
  // Holder of every bubble.
  Handle<Object> bubblesParent;
  // The gun: "accion" while held, "idle".
  Handle<SkeletonAnimation> gunSpine;
  Handle<AudioSource> backgroundMusic;

  // Seconds since the last shot while the gun is held.
  float timeTouchingElapsed = 0;
  Handle<TouchHandler> touchHandler;
  bool isTouchingGun = false;
  bool touchOn = false;
  // The gun's local scale at creation.
  Vec3 gunStartScale{1, 1, 1};

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Tapping the duck: restarts cuackAnimation.
  void duckAnimation();
  // The duck plays "pressed", then "idle" after 0.5 s.
  Routine cuackAnimation();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void shoot();
  void scaleGun(Vec3 to);
};

}  // namespace vb
