#pragma once
// A toy magic wand that follows the device's tilt: tilting forwards and
// backwards moves it up and down, tilting sideways leans it. Leaning far to
// either side makes it sparkle with a random magic sound; it glows while it
// moves and rests after a second of stillness. A hand showing the shake comes
// in after 5 seconds without a lean. No touches; the minigame never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class ParticleSystem;
class SkeletonAnimation;

class GameControllerMagicWand : public MinigameBaseController {
  VB_COMPONENT(GameControllerMagicWand, MinigameBaseController)
 public:
  // The wand: "idle" at rest, "ON" while it glows; it turns about its own origin.
  Handle<SkeletonAnimation> wand;
  // The sparkle at the wand's tip.
  Handle<ParticleSystem> wandMagic;
  // The hint: a hand shaking a device, shown by scaling it up.
  Handle<Object> handShake;
  // One is drawn at random for each sparkle and played on the controller's own source.
  std::vector<AudioClipRef> magicSounds;
  // The wand's own sound; not played.
  AudioClipRef wandClip;

  // The wand's position when the controller was created.
  Vec3 startWandPosition;
  // The wand's z angle (degrees, 0 to 360) when it last changed by 2 degrees or more.
  float lastAngle = 0;
  // Seconds since that change.
  float timeElapsed = 0;
  // The wand is inside a sparkle zone and its sparkle has been started.
  bool soundLaunched = false;
  // A magic sound is playing.
  bool soundPlaying = false;

  // Seconds of stillness before the wand rests.
  static constexpr float MINTIMEELAPSED = 1.0f;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Timed sequences, started and stopped by their names.
  // Five seconds, then the hint hand bounces in.
  Routine tutorial();
  // One magic sound, unless one is still playing.
  Routine playAudio();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // The hint shrinks away and comes back 5 s later.
  void stopTutorial();
  void setWandAnimation(const char* name);
  // One tween of each kind on the wand at a time: the previous one is killed first.
  Tween moveTween_;
  Tween rotateTween_;
};

}  // namespace vb
