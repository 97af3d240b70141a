/*
 * Polls the particle system found at creation and destroys the object, optionally with its parent,
 * when it stops playing.
 */
#include "game/helpers/auto_destroy_particle_system.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AutoDestroyParticleSystem) { r.field("DestroyParent", &AutoDestroyParticleSystem::DestroyParent); }

void AutoDestroyParticleSystem::onCreate() {
  particles_ = object().getComponent<ParticleSystem>();
  if (!particles_) Log::warning("AutoDestroyParticleSystem on '" + object().name() + "': no particle system; it stays");
}

void AutoDestroyParticleSystem::onUpdate() {
  // With no particle system there is no end to wait for, so the object is left alone.
  if (!particles_ || particles_->isPlaying()) return;
  if (DestroyParent && object().parent()) object().parent()->destroy();
  object().destroy();
}

}  // namespace vb
