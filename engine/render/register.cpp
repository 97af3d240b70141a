/*
 * Puts the camera, sprite and text component types into the global registry, then calls the
 * function that adds line and particle ones.
 */
#include "engine/render/register.h"

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/particle_register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace vb {

void registerRenderComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  r.add<Camera>();
  r.add<SpriteRenderer>();
  r.add<TextRenderer>();
  registerLineAndParticleComponents();
}

}  // namespace vb
