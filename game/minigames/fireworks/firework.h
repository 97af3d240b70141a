#pragma once
// One rocket of the fireworks: it follows one finger with a fizzing trail and,
// when that finger lifts, bursts into a random firework with a bang and a short
// vibration. The burst goes two seconds later.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class ParticleSystem;

class Firework : public Component {
  VB_COMPONENT(Firework, Component)
 public:
  // Milliseconds the device vibrates when a rocket bursts.
  static constexpr int VIBRATION_MS = 100;
  // Seconds between the lift and the burst, and the burst's life.
  static constexpr float BURST_DELAY = 0.1f;
  static constexpr float BURST_LIFE = 2;

  // The finger this rocket follows.
  int numFinger = -1;
  // Burst templates; each has at least three child particle effects.
  std::vector<Handle<Object>> fireworksAnimation;
  // The trail behind the rocket.
  Handle<ParticleSystem> rastroFirework;
  // The rocket's fizz, and the bang played on it.
  Handle<AudioSource> audioSource;
  AudioClipRef fireworkExplosion;
  // The rocket is being drawn.
  bool isActive = false;
  // Where the rocket is, and where it bursts (depth -5).
  Vec3 myPos;

  // The finger went down at p: the rocket starts there with its fizz and trail.
  void touchBegan(int fingerID, Vec2 p);
  // The rocket's finger moved to p.
  void touchMoved(int fingerID, Vec2 p);
  // The rocket's finger lifted at p: it bursts there. True when it was this rocket's and it burst.
  bool touchEnded(int fingerID, Vec2 p);
  // The same, bursting only when `explode` is set (otherwise the rocket just fades).
  bool touchEndedTutorial(int fingerID, Vec2 p, bool explode);
  // The bang now, the burst shortly after.
  void exploteFirework();

  // Waits, vibrates, shows a random burst at myPos and removes it after BURST_LIFE.
  Routine wait();

 protected:
  void onEnable() override;

 private:
  bool end(int fingerID, Vec2 p, bool explode);
  bool everEnabled_ = false;
};

}  // namespace vb
