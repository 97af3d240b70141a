/*
 * Runs a star through one collection and back. onCreate saves its sprite and position,
 * onTriggerEnter starts the rise, fade and chime and sets isTriggered, and further contacts are
 * ignored until resetValues clears that flag.
 */
#include "game/minigames/fairyflight/star_point.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"

namespace vb {

VB_REFLECT(StarPoint) {
  r.field("audioSource", &StarPoint::audioSource).method("resetValues", &StarPoint::resetValues);
}

namespace {
constexpr float kRise = 1.5f;      // world units a collected star floats up
constexpr float kRiseTime = 1;     // seconds
constexpr float kFadeTime = 1.5f;  // seconds
}  // namespace

void StarPoint::onCreate() {
  sprite = object().getComponent<SpriteRenderer>();
  startPosition = transform().position();
}

void StarPoint::onTriggerEnter(Collider& other) {
  if (isTriggered || !other.object().compareTag(kFairyTag)) return;
  isTriggered = true;
  Tween::moveBy(transform(), Vec3{0, kRise, 0}, kRiseTime);
  if (SpriteRenderer* look = sprite.get()) Tween::colorTo(*look, Tools::hexToColor("FFFFFF00"), kFadeTime);
  if (AudioSource* chime = audioSource.get()) chime->play();
  Log::info("StarPoint '" + object().name() + "': collected");
}

void StarPoint::resetValues() {
  isTriggered = false;
  // The tweens go before position and colour are set, because a rise or fade still running would
  // carry on and overwrite the restored values.
  Tween::killTweensOf(transform());
  transform().setPosition(startPosition);
  if (SpriteRenderer* look = sprite.get()) {
    Tween::killTweensOf(*look);
    look->color = Tools::hexToColor("FFFFFFFF");
  }
}

}  // namespace vb
