#pragma once
// A soap bubble: it starts at a random size with a random push, drifts, and
// vanishes at the play area's boundary; explosion() pops it with a sound and a
// burst. Its circle is solid while alive and a trigger once popping.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class CircleCollider2D;
class Collider;
class ParticleSystem;
class SpriteRenderer;

class Bubble : public Component {
  VB_COMPONENT(Bubble, Component)
 public:
  // Range of the uniform scale drawn at the start.
  static constexpr float kMinScale = 0.2f;
  static constexpr float kMaxScale = 0.5f;
  // Seconds from the pop to the bubble's removal.
  static constexpr float kPopTime = 0.5f;

  Handle<Body2D> myRigidbody2D;
  Handle<CircleCollider2D> myCircleCollider2D;
  Handle<SpriteRenderer> mySpriteRenderer;
  Handle<ParticleSystem> explosionParticleSystem;
  // The play area's boundary: a trigger of this object's name removes the bubble.
  Handle<Collider> triggerCollider;
  Handle<AudioSource> audioSource;
  // Range of the sideways push (newtons, over one physics step).
  float minForce = 0;
  float maxForce = 0;
  AudioClipRef popAudioClip;

  // Pops the bubble: once only, then it goes after kPopTime.
  void explosion();
  // True from the pop on.
  bool popping() const;
  Routine pop();

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace vb
