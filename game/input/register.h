#pragma once

namespace vb {

// Adds the touch dispatchers, touchables, draggables, buttons, switches, levers and the carousel to the registry.
void registerInputComponents();

}  // namespace vb
