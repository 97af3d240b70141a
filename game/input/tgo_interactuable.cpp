/*
 * Plays the capture feedback from a remembered rest pose. onStart records the scale and z rotation
 * and takes the single began callback of the TouchGameObject beside it; captures then reach
 * touched, which filters them by time and restarts the tweens. Without that touchable it logs an
 * error and registers nothing.
 */
#include "game/input/tgo_interactuable.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_game_object.h"

namespace vb {

VB_REFLECT(TGOInteractuable) {
  r.field("canScale", &TGOInteractuable::canScale)
      .field("scale", &TGOInteractuable::scale)
      .field("time", &TGOInteractuable::time)
      .field("canRotate", &TGOInteractuable::canRotate)
      .field("angleRot", &TGOInteractuable::angleRot)
      .field("audioSource", &TGOInteractuable::audioSource)
      .field("particle", &TGOInteractuable::particle);
}

void TGOInteractuable::onStart() {
  originalScale = transform().localScale();
  originalRotation = transform().eulerAngles().z;
  touchGameObject = object().getComponent<TouchGameObject>();
  timeElpse = 0;
  TouchGameObject* touch = touchGameObject.get();
  if (!touch) {
    Log::error("'" + object().name() + "': TGOInteractuable needs a TouchGameObject on the same object");
    return;
  }
  Handle<TGOInteractuable> self(this);
  touch->onTouchBegan([self](int id, Vec2 p) {
    if (TGOInteractuable* me = self.get()) me->touched(id, p);
  });
}

void TGOInteractuable::touched(int, Vec2) {
  float now = static_cast<float>(world().time().time);
  // With 0.2 s, after a capture accepted at 1.0 s one at 1.15 s is dropped. A dropped capture
  // leaves timeElpse alone, so rapid tapping cannot extend the wait.
  if (now - timeElpse <= TIMETOUCH) return;
  timeElpse = now;
  Transform& t = transform();
  // Stop and reset first: a pulse begun from a half-grown object would yoyo back to that size
  // instead of the rest scale.
  Tween::killTweensOf(t);
  t.setLocalScale(originalScale);
  t.setEulerAngles({0, 0, originalRotation});
  if (canScale) Tween::scaleTo(t, scale, time * 0.5f).ease(Ease::InOutSine).loops(2, LoopType::Yoyo);
  if (canRotate) {
    // With time 0.5 and angle 15, each leg lasts about 0.17 s: to 15, to -15, then back to the
    // rest angle.
    float leg = time / 3;
    Transform* tp = &t;
    float back = originalRotation, angle = angleRot;
    Tween::rotateTo(t, {0, 0, angle}, leg).onComplete([tp, angle, back, leg] {
      Tween::rotateTo(*tp, {0, 0, -angle}, leg).onComplete([tp, back, leg] {
        Tween::rotateTo(*tp, {0, 0, back}, leg);
      });
    });
  }
  if (AudioSource* a = audioSource.get()) a->play();
  if (ParticleSystem* p = particle.get()) p->play();
}

}  // namespace vb
