/*
 * Sends the player back to the main menu through the loading screen. On creation it also equips
 * the home button object, when the world has one, with a trigger collider and HomeButtonScript,
 * and in that case switches off its own image.
 */
#include "game/shell/navigation/global_back_button.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/model/ads/admob_ads.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/navigation/home_button_script.h"

namespace vb {

VB_REFLECT(GlobalBackButton) { r.method("BackToMainMenu", &GlobalBackButton::BackToMainMenu); }

void GlobalBackButton::onCreate() {
  if (Object* home = world().find(HOME_BUTTON_NAME)) {
    auto* area = home->addComponent<BoxCollider2D>();
    area->setTrigger(true);
    home->addComponent<HomeButtonScript>();
    if (auto* image = object().getComponent<UIImage>()) image->setEnabled(false);
  }
}

void GlobalBackButton::onEnable() {
  // Only the first enabling sets the parent canvas's layer, so a later change to it survives
  // hiding and showing.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  Object* parent = object().parent();
  if (Canvas* canvas = parent ? parent->getComponent<Canvas>() : nullptr) canvas->sortingLayer = CANVAS_LAYER;
}

void GlobalBackButton::BackToMainMenu() {
  Object* screen = world().find("GameLoadingScreen");
  GameLoadingScreen* loading = screen ? screen->getComponent<GameLoadingScreen>() : nullptr;
  // Without a loading screen nothing happens, and the banner stays as it is.
  if (!loading) return;
  loading->doTransitionToMain();
  if (Model::AdmobAds* ads = Model::AdmobAds::instance) ads->hideAdmobBanner();
}

}  // namespace vb
