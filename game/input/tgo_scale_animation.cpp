/*
 * Restarts a two-leg scale pulse whenever the TouchGameObject on the same object reports a
 * capture. onStart stores the rest scale and registers touched through a handle, which is checked
 * on each call because the callback is kept by the touchable.
 */
#include "game/input/tgo_scale_animation.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_game_object.h"

namespace vb {

VB_REFLECT(TGOScaleAnimation) {
  r.field("scale", &TGOScaleAnimation::scale).field("audioSource", &TGOScaleAnimation::audioSource);
}

void TGOScaleAnimation::onStart() {
  originalScale = transform().localScale();
  touchGameObject = object().getComponent<TouchGameObject>();
  TouchGameObject* touch = touchGameObject.get();
  if (!touch) {
    Log::error("'" + object().name() + "': TGOScaleAnimation needs a TouchGameObject on the same object");
    return;
  }
  Handle<TGOScaleAnimation> self(this);
  touch->onTouchBegan([self](int id, Vec2 p) {
    if (TGOScaleAnimation* me = self.get()) me->touched(id, p);
  });
  touch->onTouchEnded([](int, Vec2) {});
}

void TGOScaleAnimation::touched(int, Vec2) {
  Transform& t = transform();
  // The running pulse must go before the scale is reset, or it would keep writing its own values
  // over the new one.
  Tween::killTweensOf(t);
  t.setLocalScale(originalScale);
  Tween::scaleTo(t, scale, kPulseLeg).ease(Ease::InOutSine).loops(2, LoopType::Yoyo);
  if (AudioSource* a = audioSource.get()) a->play();
}

}  // namespace vb
