#include "game/register.h"

#include "engine/core/reflect.h"
#include "game/demo/demo_drift.h"
#include "game/demo/demo_hop.h"
#include "game/demo/demo_tap_spin.h"
#include "game/helpers/register.h"
#include "game/input/register.h"
#include "game/minigames/balloons/register.h"
#include "game/minigames/eaterball/register.h"
#include "game/minigames/placeholder/register.h"
#include "game/minigames/puginstruments/register.h"
#include "game/model/ads/register.h"
#include "game/model/analytics/register.h"
#include "game/model/cross_promotion/register.h"
#include "game/model/music/register.h"
#include "game/model/register.h"
#include "game/shell/cameras/register.h"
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
  registerPlaceholderComponents();
  registerPugInstrumentsComponents();
  registerBalloonsComponents();
  registerEaterballComponents();
}

}  // namespace vb
