#pragma once
// Tap feedback for an object with a TouchGameObject: on capture a scale pulse,
// a wiggle, a sound and a particle burst, each when set. Captures closer than
// TIMETOUCH to the last accepted one are ignored.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class ParticleSystem;
class TouchGameObject;

class TGOInteractuable : public Component {
  VB_COMPONENT(TGOInteractuable, Component)
 public:
  // Seconds a new capture must be after the last accepted one.
  static constexpr float TIMETOUCH = 0.2f;

  // Pulse the scale on capture.
  bool canScale = false;
  // Uniform local scale at the top of the pulse.
  float scale = 1.2f;
  // Seconds the whole feedback takes (the pulse out and back, the three legs of the wiggle).
  float time = 0.5f;
  // Wiggle on capture.
  bool canRotate = false;
  // Degrees the wiggle turns each way.
  float angleRot = 15;
  // Played on capture, if set.
  Handle<AudioSource> audioSource;
  // Played on capture, if set.
  Handle<ParticleSystem> particle;

  // Local scale at start.
  Vec3 originalScale{1, 1, 1};
  // World rotation about z at start, degrees.
  float originalRotation = 0;
  // Game time of the last accepted capture, seconds.
  float timeElpse = 0;
  // The touchable on the same object.
  Handle<TouchGameObject> touchGameObject;

 protected:
  void onStart() override;

 private:
  void touched(int fingerId, Vec2 point);
};

}  // namespace vb
