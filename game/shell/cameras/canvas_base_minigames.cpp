/*
 * Sets up a minigame scene once, at creation, from the words found in the active scene's name. The
 * canvas is bound to the main camera first, which also finds the home button; then the button is
 * placed and the camera gets its fitter. Both later steps depend on the name and handles stored
 * before them, so the order matters. A name with neither word leaves the button and the fitters as
 * the scene set them.
 */
#include "game/shell/cameras/canvas_base_minigames.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/cameras/adaptative_camera_landscape.h"
#include "game/shell/cameras/adaptative_camera_portrait.h"

namespace vb {

namespace {
constexpr int kFrontOrder = 999;

// Where the button goes: the anchor as a fraction of the parent, a uniform x and y scale, and the
// offset from the anchor.
struct Placement {
  Vec2 anchor;
  float scale;
  Vec2 anchored;
};

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

VB_REFLECT(CanvasBaseMinigames) { r.field("position", &CanvasBaseMinigames::position); }

void CanvasBaseMinigames::onCreate() {
  setEnabled(true);
  sceneName = SceneManager::of(world()).activeSceneName();
  Canvas* canvas = object().getComponent<Canvas>();
  if (!canvas) {
    Log::error("CanvasBaseMinigames on '" + object().name() + "': Debe tener el componente");
  } else {
    myCanvas = Handle<Canvas>(canvas);
    Object* cam = world().find("Main Camera");
    myCam = cam ? cam->handle() : Handle<Object>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Handle<Camera>(cam ? cam->getComponent<Camera>() : nullptr);
    canvas->sortingOrder = kFrontOrder;
    canvas->sortingLayer = "FrontUI";
    if (object().childCount() > 0) homeButton = Handle<RectTransform>(RectTransform::on(*object().child(0)));
  }
  // Runs without a canvas too: the button handle is then empty and placement returns at once,
  // while the fitter can still be chosen.
  placeHomeButton();
  chooseFitter();
}

void CanvasBaseMinigames::placeHomeButton() {
  RectTransform* button = homeButton.get();
  if (!button || position == Orientation::Custom) return;
  bool right = position == Orientation::Right;
  Placement p;
  // Tested before Landscape here and in chooseFitter, so a name with both words counts as portrait
  // in both.
  if (contains(sceneName, "Portrait"))
    p = {{right ? 1.f : 0.f, 1}, 1.3671f, {right ? -138.f : 134.f, -340}};
  else if (contains(sceneName, "Landscape"))
    p = {{right ? 1.f : 0.f, 1}, 2.4f, {right ? -277.f : 277.f, -531}};
  else
    return;
  // Equal minimum and maximum anchors pin the button to one top corner instead of stretching it
  // with the canvas.
  button->setAnchors(p.anchor, p.anchor);
  button->transform().setLocalScale({p.scale, p.scale, 0});
  button->setAnchoredPosition(p.anchored);
}

void CanvasBaseMinigames::chooseFitter() {
  Object* cam = myCam.get();
  // The handle is empty when the canvas was missing, so the camera is looked up again.
  if (!cam) cam = world().find("Main Camera");
  if (!cam) return;
  if (contains(sceneName, "Portrait")) {
    // A fitter already on the camera is kept, along with the width the scene gave it.
    if (!cam->getComponent<AdaptativeCameraPortrait>()) cam->addComponent<AdaptativeCameraPortrait>();
    // Two fitters on one camera would both write its size and viewport.
    if (auto* other = cam->getComponent<AdaptativeCameraLandscape>()) other->destroy();
  } else if (contains(sceneName, "Landscape")) {
    if (!cam->getComponent<AdaptativeCameraLandscape>()) cam->addComponent<AdaptativeCameraLandscape>();
    if (auto* other = cam->getComponent<AdaptativeCameraPortrait>()) other->destroy();
  }
}

}  // namespace vb
