/*
 * Collects the logo, the child images and the ChangeScene on first enable, then starts the timed
 * hide() routine at once. The scene change itself, with its fade and sound, is left to
 * ChangeScene; fade() only sets alphas.
 */
#include "game/shell/start/load_screen.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/image.h"
#include "game/shell/start/change_scene.h"

namespace vb {

namespace {
constexpr float kShowSeconds = 0.5f;
}

VB_REFLECT(LoadScreen) {
  r.field("onHide", &LoadScreen::onHide).method("fade", &LoadScreen::fade).method("hide", &LoadScreen::hide);
}

void LoadScreen::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  UIImage* logo = object().getComponent<UIImage>();
  image = Handle<UIImage>(logo);
  if (logo) logoColor = logo->color;
  changeScene = Handle<ChangeScene>(object().getComponent<ChangeScene>());
  imageChilds.clear();
  for (UIImage* i : object().getComponentsInChildren<UIImage>(true)) imageChilds.emplace_back(i);
  if (!changeScene) Log::error("LoadScreen on '" + object().name() + "': no ChangeScene on the object");
  startRoutine(hide(), "hide");
}

Routine LoadScreen::hide() {
  co_await wait(kShowSeconds);
  if (ChangeScene* c = changeScene.get()) c->load();
  // Raised even when there is no ChangeScene to call.
  onHide.invoke();
}

void LoadScreen::fade(float alpha) {
  // Starts from the stored colour, so a logo tinted since then returns to its first colour; the
  // other images keep their current one.
  if (UIImage* logo = image.get()) logo->color = logoColor.withAlpha(alpha);
  for (const Handle<UIImage>& h : imageChilds)
    if (UIImage* i = h.get()) i->color.a = alpha;
}

}  // namespace vb
