/*
 * Converts between world units, screen pixels and viewport fractions, and keeps the list of live
 * cameras that main() searches. The conversions rest on pixelRect(), which scales the clamped
 * viewport by the current Screen size; aspect() and pixelsPerUnit() derive from it, while position
 * and rotation come from the transform. Nothing is cached, so a resized screen or moved camera
 * shows in the next call. Pixels count from the bottom-left except in worldToPixelsTopLeft(),
 * which flips them for draw lists.
 */
#include "engine/render/camera.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera_registry.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::CameraClear, "SolidColor", "DepthOnly", "Nothing");

namespace vb {

VB_REFLECT(Camera) {
  r.field("orthographicSize", &Camera::orthographicSize)
      .field("depth", &Camera::depth)
      .field("viewport", &Camera::viewport)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask);
}

// The list holds plain pointers and owns no camera. As a local static it is built on first use, so
// it exists before the first camera registers.
std::vector<Camera*>& cameraRegistry() {
  static std::vector<Camera*> list;
  return list;
}

Camera::Camera() { cameraRegistry().push_back(this); }

Camera::~Camera() {
  auto& list = cameraRegistry();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == this) {
      // erase() keeps the order of the remaining cameras, which decides which one main() finds
      // first.
      list.erase(it);
      break;
    }
}

// Without a current world, a matching camera of any world will do.
Camera* Camera::main() {
  World* world = World::currentOrNull();
  for (Camera* c : cameraRegistry())
    if (c->isActiveAndEnabled() && (!world || &c->world() == world) && c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

Rect Camera::pixelRect() const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
  // Both edges are clamped, not the size: x = -0.25 with w = 0.5 gives edges 0 and 0.25, so 200
  // pixels of an 800 pixel screen.
  float x1 = clamp01(viewport.x + viewport.w), y1 = clamp01(viewport.y + viewport.h);
  if (!(x1 > x0) || !(y1 > y0) || sw <= 0 || sh <= 0) return {x0 * sw, y0 * sh, 0, 0};
  return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

void Camera::setPixelRect(Rect pixels) {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // Without a screen size the old viewport stays, since the fractions would divide by zero.
  if (sw <= 0 || sh <= 0) return;
  viewport = {pixels.x / sw, pixels.y / sh, pixels.w / sw, pixels.h / sh};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.h > 0 && r.w > 0 ? r.w / r.h : 1.0f;
}

float Camera::pixelsPerUnit() const {
  Rect r = pixelRect();
  // The view is 2 * orthographicSize units high: 600 pixels at size 5 give 60 pixels per unit.
  return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 0.0f;
}

namespace {

// World to pixels with the origin bottom-left, as a 2D map.
Affine2 worldToPixelsBottomLeft(const Camera& c) {
  Rect r = c.pixelRect();
  float ppu = c.pixelsPerUnit();
  Vec3 pos = c.transform().position();
  float angle = -c.transform().rotationZ() * kDegToRad;
  float cs = std::cos(angle), sn = std::sin(angle);
  // Rotate by -angle about the camera, scale to pixels, move to the viewport centre.
  Affine2 view{cs, sn, -sn, cs, 0, 0};
  // The rotated negative position becomes the translation, so the camera's own position maps to
  // (0, 0) before scaling.
  Vec2 t = view.applyVector({-pos.x, -pos.y});
  view.tx = t.x;
  view.ty = t.y;
  Affine2 toPixels{ppu, 0, 0, ppu, r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  return toPixels * view;
}

}  // namespace

Affine2 Camera::worldToPixelsTopLeft() const {
  // Turns y into height - y, applied last, after the bottom-left mapping is complete.
  Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(Screen::height())};
  return flip * worldToPixelsBottomLeft(*this);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  Vec2 p = worldToPixelsBottomLeft(*this).apply(world.xy());
  return {p.x, p.y, world.z - transform().position().z};
}

// Undoes worldToPixelsBottomLeft() in reverse order: subtract the viewport centre, divide by the
// scale, rotate by +angle, add the position. With no scale there is nothing to divide by, and the
// camera's position is returned.
Vec3 Camera::screenToWorld(Vec2 pixels, float distance) const {
  Vec3 pos = transform().position();
  float ppu = pixelsPerUnit();
  if (ppu <= 0) return {pos.x, pos.y, pos.z + distance};
  Rect r = pixelRect();
  Vec2 local{(pixels.x - (r.x + r.w * 0.5f)) / ppu, (pixels.y - (r.y + r.h * 0.5f)) / ppu};
  float angle = transform().rotationZ() * kDegToRad;
  float cs = std::cos(angle), sn = std::sin(angle);
  return {pos.x + cs * local.x - sn * local.y, pos.y + sn * local.x + cs * local.y, pos.z + distance};
}

Vec2 Camera::screenToViewport(Vec2 pixels) const {
  Rect r = pixelRect();
  if (r.w <= 0 || r.h <= 0) return {};
  return {(pixels.x - r.x) / r.w, (pixels.y - r.y) / r.h};
}

Vec2 Camera::viewportToScreen(Vec2 f) const {
  Rect r = pixelRect();
  return {r.x + f.x * r.w, r.y + f.y * r.h};
}

Rect Camera::worldRect() const {
  Vec3 pos = transform().position();
  // These are half extents: size 5 at aspect 2 gives a rectangle 20 wide and 10 high.
  float h = orthographicSize, w = orthographicSize * aspect();
  return {pos.x - w, pos.y - h, 2 * w, 2 * h};
}

}  // namespace vb
