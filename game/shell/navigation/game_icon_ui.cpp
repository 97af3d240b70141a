/*
 * Turns a click on a menu icon into a scene change. The object's own name is parsed for the scene,
 * the grid's vertical position is saved to the settings, analytics and the banner are called if
 * they exist, and the loading screen's transition comes last.
 */
#include "game/shell/navigation/game_icon_ui.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/analytics/zumteko_analytics.h"
#include "game/shell/game_loading_screen.h"

namespace vb {

VB_REFLECT(GameIconUI) { (void)r; }

std::optional<GameIconUI::SceneName> GameIconUI::parseIconName(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dash = name.find('-', start);
    // At the last part dash is npos, and substr cuts the huge count down to the rest of the
    // string.
    parts.push_back(name.substr(start, dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  // "Icon-MgCar-Wash" gives MgCar and Wash; "Icon-MgCar" has only two parts and gives none. Parts
  // after the third are ignored.
  if (parts.size() < 3 || parts[1].rfind("Mg", 0) != 0) return std::nullopt;
  return SceneName{parts[1], parts[2]};
}

void GameIconUI::onPointerClick(const PointerEvent&) {
  SettingsStore& settings = SettingsStore::global();
  // A missing key reads as 0, so clicks do nothing until 1 has been stored.
  if (settings.getInt(SCROLLED_MENU_KEY, 0) != 1) return;
  std::optional<SceneName> scene = parseIconName(object().name());
  if (!scene) return;
  World& w = world();
  if (Object* grid = w.find(ICONS_GRID_NAME)) {
    if (auto* rect = grid->getComponent<RectTransform>()) {
      settings.setFloat(MENU_Y_POS_KEY, rect->anchoredPosition().y);
      Log::info("MenuYPos " + std::to_string(rect->anchoredPosition().y));
    }
  }
  if (Model::ZumtekoAnalytics* analytics = Model::ZumtekoAnalytics::instance)
    analytics->SetPlayingGame(scene->prefix, static_cast<float>(w.time().time));
  if (Model::AdmobAds* ads = Model::AdmobAds::instance) ads->showAdmobBanner();
  if (Object* screen = w.find("GameLoadingScreen")) {
    if (auto* loading = screen->getComponent<GameLoadingScreen>())
      loading->doTransitionToMg(scene->prefix + scene->suffix);
  }
}

}  // namespace vb
