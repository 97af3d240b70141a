#pragma once

namespace vb {

// Adds the pug band's components to the registry.
void registerPugInstrumentsComponents();

}  // namespace vb
