#pragma once
// A toy thrown into the catching pug's play area. It leaves every bounce with
// its start speeds, only mirrored sideways; in the danger zone ("CriticArea")
// it costs a heart and fades away; in the pug's catch zone (tag "Pug") it is
// caught and held where the pug carries it until the pug lets it go.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class CircleCollider2D;
class GameControllerCatchingPug;
class SpriteRenderer;

class PugItem : public Component {
  VB_COMPONENT(PugItem, Component)
 public:
  // The minigame the toy reports its catch and its loss to.
  Handle<GameControllerCatchingPug> gameController;
  // The point a caught toy follows.
  Handle<Object> followTransform;
  // Ranges (from x to y) of the start velocity's x and y, world units per second.
  Vec2 rangeInX{-3, 3};
  Vec2 rangeInY{1, 3};
  // Played on a bounce, on a catch (one of catched and dog) and when the toy is lost.
  AudioClipRef bounce;
  AudioClipRef catched;
  AudioClipRef dog;
  AudioClipRef loseLive;
  // Each frame the toy is placed at followTransform.
  bool isInGoal = false;

  // Found on the toy's own object when it is made.
  Handle<AudioSource> Audio;
  Handle<CircleCollider2D> myCollider;
  Handle<Body2D> myRigidbody;
  Handle<SpriteRenderer> mySprite;
  // The start velocity (world units per second); its x flips at every bounce.
  Vec2 velocitySelectect;
  // The start spin, degrees per second; it flips at every bounce.
  float angularVelocitySelectect = 0;
  // The toy is caught or lost: it counts no more.
  bool isKilling = false;

  // Shows the toy and throws it with a start velocity and spin drawn from the ranges.
  void onSpawn();
  // Shrinks the toy away and removes it.
  void removeAnimation();

  // Timed sequences, by their names.
  // A lost toy: a heart goes, the toy stops and fades, and is removed after 1 s.
  Routine removeItem();
  // The toy shrinks to nothing in 0.2 s and is removed.
  Routine removeWithAnimaion();

  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void playOnce(const AudioClipRef& clip);
};

}  // namespace vb
