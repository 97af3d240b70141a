/*
 * Gathers the game's component types into the one global registry and, as a separate job, returns
 * static state to its start for a new run. Registration fans out: three demo components are added
 * directly, each area adds its own through its register function, and the catalogue check is added
 * last. The reset names the classes whose statics it clears, then runs a list of functions kept
 * for the minigames.
 */
#include "game/register.h"

#include "engine/core/reflect.h"
#include "game/demo/demo_drift.h"
#include "game/demo/demo_hop.h"
#include "game/demo/demo_tap_spin.h"
#include "game/helpers/register.h"
#include "game/input/register.h"
#include "game/minigames/registration.h"
#include "game/model/ads/admob.h"
#include "game/model/ads/register.h"
#include "game/model/analytics/register.h"
#include "game/model/analytics/remote_config.h"
#include "game/model/analytics/zumteko_analytics.h"
#include "game/model/cross_promotion/register.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/music/register.h"
#include "game/model/register.h"
#include "game/shell/cameras/camera_ratio.h"
#include "game/shell/cameras/register.h"
#include "game/shell/catalogue_check.h"
#include "game/shell/game.h"
#include "game/shell/menu/game_controller_main.h"
#include "game/shell/menu/register.h"
#include "game/shell/navigation/register.h"
#include "game/shell/register.h"
#include "game/shell/start/register.h"

namespace vb {

void registerGameComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<demo::DemoHop>();
  registry.add<demo::DemoDrift>();
  registry.add<demo::DemoTapSpin>();
  registerShellComponents();
  registerNavigationComponents();
  registerCamerasComponents();
  registerMenuComponents();
  registerStartComponents();
  registerInputComponents();
  registerHelpersComponents();
  registerModelComponents();
  registerAdsComponents();
  registerAnalyticsComponents();
  registerMusicComponents();
  registerCrossPromotionComponents();
  // Lives until this function returns; the reset below needs no such object, as it reads its list
  // from the class.
  MinigameRegistration minigames;
  registerMinigames(minigames);
  addCatalogueAssetCheck();
}

// A class that gains static state needs a call here, or its values carry over into the next run.
void resetGameStatics() {
  Game::resetStatics();
  GameControllerMain::resetStatics();
  CameraRatio::resetStatics();
  Model::MultilanguageManager::reset();
  Model::MultilanguageStrings::reset();
  Model::MultilanguageSounds::reset();
  Model::Admob::resetStatics();
  Model::RemoteConfig::resetStatics();
  Model::ZumtekoAnalytics::resetStatics();
  for (auto reset : MinigameRegistration::statics()) reset();
}

}  // namespace vb
