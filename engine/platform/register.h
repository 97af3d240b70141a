#pragma once
// Puts the platform's components in the component registry, by name.
namespace vb {

void registerPlatformComponents();

}  // namespace vb
