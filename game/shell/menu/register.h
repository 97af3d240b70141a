#pragma once

namespace vb {

// Adds the main menu and its icon buttons to the registry.
void registerMenuComponents();

}  // namespace vb
