#pragma once
// A bumper: hit by the ball (tagged "Player") it rings at a slightly random
// pitch, sparks and pulses, at most once every 0.14 s.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class ParticleSystem;

class BallChangeScale : public Component {
  VB_COMPONENT(BallChangeScale, Component)
 public:
  // Played at each hit.
  Handle<ParticleSystem> particleBallImpact;
  Handle<AudioSource> audioHit;
  // The pulse of the last hit is running.
  bool isScaling = false;
  // The last hit's pitch.
  float pitch = 1;

  // The pulse is over: the bumper reacts again.
  void OnCompletedScale();

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  Vec3 restScale_{1, 1, 1};
};

}  // namespace vb
