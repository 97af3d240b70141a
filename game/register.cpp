#include "game/register.h"

#include "engine/core/reflect.h"
#include "game/demo/demo_drift.h"
#include "game/demo/demo_hop.h"
#include "game/demo/demo_tap_spin.h"
#include "game/helpers/register.h"
#include "game/input/register.h"
#include "game/model/register.h"
#include "game/minigames/placeholder/register.h"
#include "game/shell/cameras/register.h"
#include "game/shell/register.h"
#include "game/shell/start/register.h"

namespace vb {

void registerGameComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<demo::DemoHop>();
  registry.add<demo::DemoDrift>();
  registry.add<demo::DemoTapSpin>();
  registerShellComponents();
  registerCamerasComponents();
  registerStartComponents();
  registerInputComponents();
  registerHelpersComponents();
  registerModelComponents();
  registerPlaceholderComponents();
}

}  // namespace vb
