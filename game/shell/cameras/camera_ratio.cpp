/*
 * Holds one aspect ratio through static state that the component instances share: the ratio in
 * force, the fitted camera and the camera behind the bars. Creation picks the camera and makes the
 * first fit, and updates repeat it when the screen size changes. The static pixel and mouse
 * queries read the same camera's rectangle, so they follow the latest fit.
 */
#include "game/shell/cameras/camera_ratio.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "game/shell/cameras/camera_fit.h"

namespace vb {

float CameraRatio::wanted = 1.7777778f;
Handle<Camera> CameraRatio::cam;
Handle<Camera> CameraRatio::backgroundCam;

VB_REFLECT(CameraRatio) { r.field("wantedAspectRatio", &CameraRatio::wantedAspectRatio); }

// Drops the handles without destroying the objects; a background camera still in a world stays
// there.
void CameraRatio::resetStatics() {
  wanted = 1.7777778f;
  cam = {};
  backgroundCam = {};
}

void CameraRatio::onCreate() {
  Camera* own = object().getComponent<Camera>();
  // A camera on this object wins over the main one, and the choice replaces that of an earlier
  // instance.
  cam = Handle<Camera>(own ? own : Camera::main());
  if (!cam) {
    Log::error("CameraRatio on '" + object().name() + "': No camera available");
    return;
  }
  wanted = wantedAspectRatio;
  SetCamera();
  seenW_ = Screen::width();
  seenH_ = Screen::height();
}

void CameraRatio::onUpdate() {
  if (!cam) return;
  if (Screen::width() == seenW_ && Screen::height() == seenH_) return;
  seenW_ = Screen::width();
  seenH_ = Screen::height();
  // Copied again because another instance may have changed the shared value, and so that an edited
  // field counts from the next resize.
  wanted = wantedAspectRatio;
  SetCamera();
}

void CameraRatio::SetCamera() {
  Camera* c = cam.get();
  int w = Screen::width(), h = Screen::height();
  // A minimised window leaves the viewport alone. The update has already recorded the zero size,
  // so the restored size counts as a change and is fitted.
  if (!c || w <= 0 || h <= 0) return;
  Rect viewport = aspectViewport(w, h, wanted);
  c->viewport = viewport;
  // An exact comparison works since aspectViewport returns these very numbers when the ratios
  // agree.
  if (viewport == Rect{0, 0, 1, 1}) {
    if (Camera* bg = backgroundCam.get()) bg->object().destroy();
    backgroundCam = {};
    return;
  }
  // Going from one barred shape to another keeps the existing background camera.
  if (backgroundCam) return;
  Object* o = c->world().createObject("BackgroundCam");
  Camera* bg = o->addComponent<Camera>();
  // No camera can have a lower depth, and the empty culling mask below leaves this one nothing to
  // draw but its clear colour.
  bg->depth = INT_MIN;
  bg->clearFlags = CameraClear::SolidColor;
  bg->backgroundColor = Color{0, 0, 0, 1};
  bg->cullingMask = 0;
  backgroundCam = Handle<Camera>(bg);
}

Rect CameraRatio::screenRect() {
  Camera* c = cam.get();
  // Without a camera the whole screen stands in, so the offsets become 0.
  if (!c) return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return c->pixelRect();
}

int CameraRatio::screenHeight() { return static_cast<int>(screenRect().h); }
int CameraRatio::screenWidth() { return static_cast<int>(screenRect().w); }
int CameraRatio::xOffset() { return static_cast<int>(screenRect().x); }
int CameraRatio::yOffset() { return static_cast<int>(screenRect().y); }

Vec2 CameraRatio::mousePosition() {
  World* world = World::currentOrNull();
  Input* input = world ? Input::of(*world) : nullptr;
  Vec2 m = input ? input->mousePosition() : Vec2{};
  // Not clamped: with an xOffset of 240, a mouse at x 100 gives -140.
  return {m.x - xOffset(), m.y - yOffset()};
}

Vec2 CameraRatio::guiMousePosition() {
  World* world = World::currentOrNull();
  Input* input = world ? Input::of(*world) : nullptr;
  Vec2 m = input ? input->guiMousePosition() : Vec2{};
  // The viewport in top-left pixels.
  Rect r = screenRect();
  // Flips the bottom-left rectangle to a top-left origin: on a screen 768 high, y 96 and height
  // 576 give a top of 96, so the mouse's y is held between 96 and 672.
  float top = Screen::height() - (r.y + r.h);
  return {std::clamp(m.x, r.x, r.x + r.w), std::clamp(m.y, top, top + r.h)};
}

}  // namespace vb
