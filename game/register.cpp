#include "game/register.h"

#include "engine/core/reflect.h"
#include "game/demo/demo_drift.h"
#include "game/demo/demo_hop.h"
#include "game/demo/demo_tap_spin.h"

namespace vb {

void registerGameComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<demo::DemoHop>();
  registry.add<demo::DemoDrift>();
  registry.add<demo::DemoTapSpin>();
}

}  // namespace vb
