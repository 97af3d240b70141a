/*
 * Moves tools home, switches the promotion panel and loops sound for the shower's controllers,
 * doing nothing when the object or source passed in is missing.
 */
#include "game/minigames/shower/shower_parts.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "game/model/cross_promotion/zumteko_ads.h"

namespace vb::shower {

void putBack(Object* o, Vec3 where) {
  if (!o) return;
  // A tween left running would carry the object away again after its position is set.
  Tween::killTweensOf(o->transform());
  o->transform().setPosition(where);
}

void showPanel(Object* panel, bool on) {
  if (!panel) return;
  if (auto* ads = panel->getComponent<Model::ZumtekoAds>()) {
    if (on)
      ads->show();
    else
      ads->hide();
    return;
  }
  panel->setActive(on);
}

Object* crossPromotionPanel() {
  Model::ZumtekoAds* ads = Model::ZumtekoAds::instance.get();
  return ads ? &ads->object() : nullptr;
}

void loopOn(AudioSource* source, bool on) {
  if (!source) return;
  // Turning on only sets the flag; the caller starts the clip.
  source->loop = on;
  if (!on) source->stop();
}

}  // namespace vb::shower
