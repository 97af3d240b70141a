/*
 * Turns the touch reports of one finger into a blade's movement, sound and cuts. The touch
 * handlers first drop other fingers' reports through mine(), then work on the point clamped to the
 * cutting area. ableToCut carries state between reports: a began or moved report sets it, a
 * stationary one clears it, and the pressed handler cuts only while it is set.
 */
#include "game/minigames/jellyslicing/finger_knife.h"

#include <algorithm>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/minigames/jellyslicing/jelly.h"

namespace vb {

VB_REFLECT(FingerKnife) {
  r.field("vertexA", &FingerKnife::vertexA)
      .field("vertexB", &FingerKnife::vertexB)
      .field("particle", &FingerKnife::particle)
      .field("particle2", &FingerKnife::particle2)
      .field("plopClip", &FingerKnife::plopClip)
      .field("audioSourcePlop", &FingerKnife::audioSourcePlop)
      .field("fingerFollow", &FingerKnife::fingerFollow)
      .method("resetComponent", &FingerKnife::resetComponent);
}

namespace {
const char* kJellyTag = "Jelly";
constexpr float kSwooshFade = 0.1f;  // seconds
}  // namespace

void FingerKnife::onCreate() { audioSource = object().getComponent<AudioSource>(); }

bool FingerKnife::mine(int fingerId) const { return fingerId == fingerFollow && isActiveAndEnabled(); }

Vec2 FingerKnife::clampPosition(Vec2 position) const {
  Object* a = vertexA.get();
  Object* b = vertexB.get();
  if (!a || !b) return position;
  Vec3 topLeft = a->transform().position(), bottomRight = b->transform().position();
  // std::clamp needs the lower bound first, so min and max sort the corners and swapped ones work
  // too: with corners at x 8 and -8, a touch at x 10 becomes 8.
  return {std::clamp(position.x, std::min(topLeft.x, bottomRight.x), std::max(topLeft.x, bottomRight.x)),
          std::clamp(position.y, std::min(bottomRight.y, topLeft.y), std::max(bottomRight.y, topLeft.y))};
}

void FingerKnife::moveTo(Object* target, Vec2 at) {
  if (!target) return;
  Transform& t = target->transform();
  // Only x and y follow the finger; z is kept, so the object stays at its depth.
  t.setPosition({at.x, at.y, t.position().z});
}

void FingerKnife::clearTrails() {
  for (Object* o : {particle.get(), particle2.get()}) {
    if (!o) continue;
    if (auto* trail = o->getComponent<TrailRenderer>()) trail->clear();
    if (auto* sparks = o->getComponent<ParticleSystem>()) sparks->clear();
  }
}

void FingerKnife::fadeSwoosh(float volume) {
  AudioSource* swoosh = audioSource.get();
  if (!swoosh) return;
  // A fade still running the other way would go on writing the volume, so it is ended first.
  Tween::killTweensOf(*swoosh);
  Tween::volumeTo(*swoosh, volume, kSwooshFade);
}

void FingerKnife::onTouchBegan(int touchFingerId, Vec2 touchPosition) {
  if (!mine(touchFingerId)) return;
  Vec2 q = clampPosition(touchPosition);
  // A fresh touch arms the blade at once, so it can cut before the first move.
  ableToCut = true;
  moveTo(&object(), q);
  moveTo(particle.get(), q);
  // Cleared only after the jump to the new point, or the trail would streak across from where the
  // last touch ended.
  clearTrails();
  fadeSwoosh(1);
}

void FingerKnife::onTouchPressed(int touchFingerId, Vec2 touchPosition) {
  if (!mine(touchFingerId)) return;
  Vec2 q = clampPosition(touchPosition);
  moveTo(&object(), q);
  if (!ableToCut) return;
  Collider* hit = Physics2D::overlapPoint(q);
  if (!hit || !hit->object().compareTag(kJellyTag)) return;
  // Only a real jelly is cut; anything else tagged so is left alone.
  Jelly* jelly = hit->object().getComponent<Jelly>();
  // The collider may sit on another object than the jelly's; then the jelly is looked for on the
  // object of the body it is attached to.
  if (!jelly) {
    if (Body2D* body = hit->attachedBody()) jelly = body->object().getComponent<Jelly>();
  }
  // The plop goes with a cut: an immune half under a moving finger stays quiet.
  if (!jelly || jelly->imImmune || jelly->object().destroyRequested()) return;
  // split() makes the jelly immune at once, so the next reports over it stop at the check above
  // and one cut gives one plop.
  jelly->split();
  if (AudioSource* plop = audioSourcePlop.get()) {
    plop->pitch = world().random().range(0.8f, 1.3f);
    plop->playOneShot(plopClip);
  }
}

void FingerKnife::onTouchMoved(int touchFingerId, Vec2 touchPosition) {
  if (!mine(touchFingerId)) return;
  ableToCut = true;
  moveTo(particle.get(), clampPosition(touchPosition));
}

void FingerKnife::ontouchStationary(int touchFingerId, Vec2 touchPosition) {
  if (!mine(touchFingerId)) return;
  ableToCut = false;
  moveTo(particle.get(), clampPosition(touchPosition));
}

void FingerKnife::onTouchEnded(int touchFingerId, Vec2 touchPosition) {
  if (!mine(touchFingerId)) return;
  fadeSwoosh(0);
  moveTo(particle.get(), clampPosition(touchPosition));
  clearTrails();
}

void FingerKnife::resetComponent() {
  ableToCut = false;
  if (AudioSource* swoosh = audioSource.get()) {
    // Ended before the volume is set, or a running fade would raise it again.
    Tween::killTweensOf(*swoosh);
    swoosh->volume = 0;
  }
}

}  // namespace vb
