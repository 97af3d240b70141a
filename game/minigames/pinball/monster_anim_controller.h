#pragma once
// The monster at the bottom of the table: it eats the ball that reaches its
// mouth and cheers; a ball that comes near and gets away makes it pull a face
// for 3 s (a ball arriving meanwhile is still eaten).
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class ParticleSystem;
class SkeletonAnimation;

class MonsterAnimController : public Component {
  VB_COMPONENT(MonsterAnimController, Component)
 public:
  // Seconds of the eating phase and of the happy phase.
  float TimeAnimation = 1;
  // Crumbs while it eats.
  Handle<ParticleSystem> particleEat;
  // Plays its sounds.
  Handle<AudioSource> audioMonster;
  AudioClipRef audioEating;
  AudioClipRef audioHuck;
  AudioClipRef audioHappy;
  // "neutral", "eating", "happy", "huck" (all looping); its own when not set.
  Handle<SkeletonAnimation> spineMonster;
  // Eating or cheering.
  bool eating = false;
  // Pulling a face.
  bool Hunck = false;

  void IdleAnimation();
  void EatingAnimation();
  void HappyAnimation();
  void HuckAnim();
  void DisableHunk();

  void onTriggerExit(Collider& other) override;

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  void play(const char* animation);
  void say(const AudioClipRef& clip);
};

}  // namespace vb
