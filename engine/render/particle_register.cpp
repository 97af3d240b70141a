/*
 * Nothing is registered until this function is called; it fills the shared registry that
 * ComponentRegistry::global() returns.
 */
#include "engine/render/particle_register.h"

#include "engine/core/reflect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace vb {

void registerLineAndParticleComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  r.add<LineRenderer>();
  r.add<TrailRenderer>();
  r.add<ParticleSystem>();
}

}  // namespace vb
