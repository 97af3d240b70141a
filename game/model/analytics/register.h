#pragma once

namespace vb {

// Adds the analytics and remote-configuration components to the registry.
void registerAnalyticsComponents();

}  // namespace vb
