// The physics debug overlay drawn by the render room, in window mode.
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"

namespace vb {

void PhysicsSystem::showDebugOverlayIn(RenderSystem& render, std::function<bool()> togglePressed) {
  debugToggle_ = std::move(togglePressed);
  if (overlayTarget_) return;
  overlayTarget_ = std::make_shared<PhysicsSystem*>(this);
  std::shared_ptr<PhysicsSystem*> target = overlayTarget_;
  // Drawn after everything else; a no-op once this system is gone.
  render.addOverlay(1000, [target](DrawList& list) {
    PhysicsSystem* self = *target;
    const Camera* camera = Camera::main();
    if (!self || !self->debugDraw() || !camera) return;
    constexpr float kHalfWidth = 1.0f;  // pixels
    for (const DebugLine& line : self->debugLines()) {
      Vec2 a = camera->worldToScreen(Vec3(line.a)).xy();
      Vec2 b = camera->worldToScreen(Vec3(line.b)).xy();
      Vec2 d = (b - a).normalized();
      if (d == Vec2{}) continue;
      Vec2 n{-d.y * kHalfWidth, d.x * kHalfWidth};
      const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
      list.quad(corners, Color32::from(line.color));
    }
  });
}

}  // namespace vb
