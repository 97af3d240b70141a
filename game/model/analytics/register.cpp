/*
 * Registers the two analytics component types with the global component registry, so both are
 * added by one call.
 */
#include "game/model/analytics/register.h"

#include "engine/core/reflect.h"
#include "game/model/analytics/remote_config.h"
#include "game/model/analytics/zumteko_analytics.h"

namespace vb {

void registerAnalyticsComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Model::ZumtekoAnalytics>();
  registry.add<Model::RemoteConfig>();
}

}  // namespace vb
