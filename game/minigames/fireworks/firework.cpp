/*
 * Takes a rocket from finger down to burst. touchBegan binds it to a finger and starts fizz and
 * trail, touchMoved follows that finger alone, and both ways of ending go through end(), which may
 * call exploteFirework for the bang and the delayed burst. myPos carries the place from the
 * touches to the wait routine.
 */
#include "game/minigames/fireworks/firework.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/catchingpug/spawn_objects.h"
#include "game/minigames/fireworks/play_bursts.h"

namespace vb {

VB_REFLECT(Firework) {
  r.field("fireworksAnimation", &Firework::fireworksAnimation)
      .field("rastroFirework", &Firework::rastroFirework)
      .field("audioSource", &Firework::audioSource)
      .field("fireworkExplosion", &Firework::fireworkExplosion)
      .method("exploteFirework", &Firework::exploteFirework)
      .method("wait", &Firework::wait);
}

void Firework::onEnable() {
  // Only the first enabling resets the rocket; later ones leave its fizz and isActive alone.
  if (everEnabled_) return;
  everEnabled_ = true;
  if (AudioSource* fizz = audioSource.get()) fizz->stop();
  isActive = false;
}

void Firework::touchBegan(int fingerID, Vec2 p) {
  numFinger = fingerID;
  isActive = true;
  myPos = Vec3{p.x, p.y, -5};
  transform().setPosition(myPos);
  if (AudioSource* fizz = audioSource.get()) fizz->play();
  if (ParticleSystem* trail = rastroFirework.get()) {
    trail->object().setActive(true);
    trail->setEmissionEnabled(true);
    trail->play();
  }
}

void Firework::touchMoved(int fingerID, Vec2 p) {
  if (fingerID != numFinger) return;
  myPos.x = p.x;
  myPos.y = p.y;
  transform().setPosition(myPos);
}

bool Firework::touchEnded(int fingerID, Vec2 p) { return end(fingerID, p, true); }

bool Firework::touchEndedTutorial(int fingerID, Vec2 p, bool explode) { return end(fingerID, p, explode); }

bool Firework::end(int fingerID, Vec2 p, bool explode) {
  // Another finger's lift, or a second lift of the same one, changes nothing. True means the lift
  // ended this rocket, even when `explode` is false.
  if (fingerID != numFinger || !isActive) return false;
  isActive = false;
  myPos.x = p.x;
  myPos.y = p.y;
  if (AudioSource* fizz = audioSource.get()) fizz->stop();
  if (explode) exploteFirework();
  if (ParticleSystem* trail = rastroFirework.get()) trail->setEmissionEnabled(false);
  return true;
}

void Firework::exploteFirework() {
  if (AudioSource* source = audioSource.get(); source && fireworkExplosion) source->playOneShot(fireworkExplosion);
  startRoutine(wait(), "wait");
}

// The burst goes beside the rocket, not under it: a new rocket of the same finger
// must not drag the last one's burst along.
Routine Firework::wait() {
  // The vb:: is needed, because inside the class plain `wait` names this routine.
  co_await vb::wait(BURST_DELAY);
  Vibrator::global().vibrate(VIBRATION_MS);
  if (fireworksAnimation.empty()) co_return;
  // Both ends count, so three templates give 0 to 2; the check above rules out an upper end of -1.
  const int pick = world().random().rangeInt(0, static_cast<int>(fireworksAnimation.size()) - 1);
  Object* burst =
      SpawnObjects::Spawn(fireworksAnimation[static_cast<std::size_t>(pick)].get(), myPos, object().parent());
  if (!burst) co_return;
  burst->setActive(true);
  playBursts(*burst);
  // The burst may be destroyed elsewhere during the pause, so it is looked up again through the
  // handle, not the raw pointer.
  Handle<Object> held(burst);
  co_await vb::wait(BURST_LIFE);
  if (Object* b = held.get()) b->destroy();
}

}  // namespace vb
