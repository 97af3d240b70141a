#include "game/minigames/magicwand/game_controller_magic_wand.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(GameControllerMagicWand) {
  r.field("wand", &GameControllerMagicWand::wand)
      .field("wandMagic", &GameControllerMagicWand::wandMagic)
      .field("handShake", &GameControllerMagicWand::handShake)
      .field("magicSounds", &GameControllerMagicWand::magicSounds)
      .field("wandClip", &GameControllerMagicWand::wandClip)
      .method("tutorial", &GameControllerMagicWand::tutorial)
      .method("playAudio", &GameControllerMagicWand::playAudio);
}

namespace {
constexpr float kFollowTime = 0.2f;   // seconds of each move and lean
constexpr float kMaxLean = 45;        // degrees at a full sideways tilt
constexpr float kLeanStep = 2;        // degrees that count as a change
constexpr float kHeightSlack = 0.5f;  // world units
constexpr float kHintDelay = 5;       // seconds
constexpr float kHintScale = 0.5f;
constexpr float kHintGrowTime = 1;  // seconds

bool inSparkleZone(float e) { return (e > 35 && e < 180) || (e > 270 && e < 320); }
}  // namespace

void GameControllerMagicWand::onCreate() {
  if (SkeletonAnimation* w = require(wand, "wand")) startWandPosition = w->transform().position();
  require(handShake, "handShake");
  require(wandMagic, "wandMagic");
  if (magicSounds.empty()) logWarning("no magicSounds: the sparkles stay silent");
}

void GameControllerMagicWand::Init() {
  showMinigame();
  if (Object* hand = handShake.get()) {
    Tween::killTweensOf(hand->transform());
    hand->transform().setLocalScale({0, 0, 1});
  }
  restartRoutine(tutorial(), "tutorial");
  moveTween_.kill();
  rotateTween_.kill();
  // A sound cut off by Exit never cleared its flag; without this the wand would stay silent.
  soundLaunched = false;
  soundPlaying = false;
  timeElapsed = 0;
  if (SkeletonAnimation* w = wand.get()) {
    Transform& t = w->transform();
    t.setPosition(startWandPosition);
    t.setEulerAngles({0, 0, 0});
    lastAngle = t.rotationZ();
  }
  setWandAnimation("idle");
}

void GameControllerMagicWand::Exit() {
  hideMinigame();
  stopAllRoutines();
}

void GameControllerMagicWand::onUpdate() {
  SkeletonAnimation* w = wand.get();
  Input* input = Input::of(world());
  if (!w || !input) return;
  Transform& t = w->transform();
  const Vec3 a = input->acceleration();
  const float y0 = startWandPosition.y;
  const float e = t.rotationZ();

  Vec3 target = startWandPosition;
  target.y = a.y >= 0 ? y0 + std::min(std::fabs(a.y), 1.0f) : y0 - std::min(std::fabs(a.y), 1.0f);
  const float gap = target.y - 1.5f * t.position().y;
  if (gap > kHeightSlack || gap < -kHeightSlack) {
    moveTween_.kill();
    moveTween_ = Tween::moveTo(t, target, kFollowTime);
  }

  // As written, h is compared with the angle e and fires every frame while the device is tilted,
  // which keeps the hint away. Two mends: e is read as a signed angle here (a wand back upright
  // after a lean to the right rests a hair below 360, which read as far from 0 for ever), and the
  // wand also turns when it is more than 2 degrees from the lean asked for (h is 0 for every tilt
  // to the left, like an upright wand, which therefore never leaned left).
  const float h = std::clamp(kMaxLean * a.x, 0.0f, kMaxLean);
  const float signedE = e > 180 ? e - 360 : e;
  const float lean = kMaxLean * std::min(std::fabs(a.x), 1.0f) * (a.x >= 0 ? -1.0f : 1.0f);
  const float away = std::remainder(lean - e, 360.0f);
  if (h - signedE > kLeanStep || h - signedE < -kLeanStep || away > kLeanStep || away < -kLeanStep) {
    rotateTween_.kill();
    rotateTween_ = Tween::rotateTo(t, {0, 0, lean}, kFollowTime, RotateMode::Fast);
    stopTutorial();
  }

  if (std::fabs(e - lastAngle) >= kLeanStep) {
    lastAngle = e;
    timeElapsed = 0;
  } else {
    timeElapsed += world().time().deltaTime;
  }

  if (inSparkleZone(e)) {
    if (!soundLaunched) {
      soundLaunched = true;
      startRoutine(playAudio(), "playAudio");
      if (ParticleSystem* magic = wandMagic.get()) magic->play();
    }
  } else {
    soundLaunched = false;
  }

  const std::string playing = w->currentAnimation(0);
  if (timeElapsed >= MINTIMEELAPSED && playing == "ON")
    setWandAnimation("idle");
  else if (timeElapsed < MINTIMEELAPSED && playing == "idle")
    setWandAnimation("ON");
}

Routine GameControllerMagicWand::playAudio() {
  if (soundPlaying || magicSounds.empty()) co_return;
  soundPlaying = true;
  const AudioClipRef& clip =
      magicSounds[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(magicSounds.size()) - 1))];
  Log::info("magic wand: sparkle, " + (clip ? clip->name() : std::string("no clip")));
  float length = clip ? playAudioClip(clip) : 0;
  co_await wait(length);
  soundPlaying = false;
}

Routine GameControllerMagicWand::tutorial() {
  co_await wait(kHintDelay);
  if (Object* hand = handShake.get()) {
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    t.setLocalScale({0, 0, 1});
    Tween::scaleTo(t, {kHintScale, kHintScale, 1}, kHintGrowTime).ease(Ease::InOutBounce);
  }
}

void GameControllerMagicWand::stopTutorial() {
  if (Object* hand = handShake.get()) {
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    Tween::scaleTo(t, {0, 0, 1}, t.localScale().x * 2);
  }
  restartRoutine(tutorial(), "tutorial");
}

void GameControllerMagicWand::setWandAnimation(const char* name) {
  if (SkeletonAnimation* w = wand.get()) w->setAnimation(0, name, true);
}

}  // namespace vb
