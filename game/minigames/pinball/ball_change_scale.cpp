/*
 * Makes a bumper answer the ball with sound, sparks and a scale pulse. A hit sets isScaling, which
 * blocks further hits until the delayed OnCompletedScale clears it. Hiding the bumper ends the
 * pulse early and restores the scale stored at creation.
 */
#include "game/minigames/pinball/ball_change_scale.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

VB_REFLECT(BallChangeScale) {
  r.field("particleBallImpact", &BallChangeScale::particleBallImpact)
      .field("audioHit", &BallChangeScale::audioHit)
      .method("OnCompletedScale", &BallChangeScale::OnCompletedScale);
}

namespace {
const char* kBallTag = "Player";
constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.07f;  // seconds each way
// Equals the whole pulse, two passes of 0.07 s, so the bumper reacts again just as it is back at
// rest. Change it together with kPulseTime.
constexpr float kRearmTime = 0.14f;  // seconds
}  // namespace

void BallChangeScale::onCollisionEnter(const Collision& collision) {
  // Ignoring hits during a pulse keeps scale tweens from piling up on the same transform.
  if (isScaling || !collision.object().compareTag(kBallTag)) return;
  pitch = world().random().range(0.9f, 1.1f);
  if (AudioSource* hit = audioHit.get()) {
    hit->stop();
    hit->pitch = pitch;
    hit->play();
  }
  if (ParticleSystem* sparks = particleBallImpact.get()) sparks->play();
  Tween::scaleTo(transform(), kPulseScale, kPulseTime).loops(2, LoopType::Yoyo).ease(Ease::OutBounce);
  isScaling = true;
  invoke("OnCompletedScale", kRearmTime);
}

void BallChangeScale::onCreate() { restScale_ = transform().localScale(); }

void BallChangeScale::OnCompletedScale() { isScaling = false; }

void BallChangeScale::onDisable() {
  // Hidden mid-pulse: back to rest, ready for the next visit.
  Tween::killTweensOf(transform());
  transform().setLocalScale(restScale_);
  // A call left pending could clear isScaling in the middle of a pulse on the next visit.
  cancelInvoke("OnCompletedScale");
  isScaling = false;
}

}  // namespace vb
