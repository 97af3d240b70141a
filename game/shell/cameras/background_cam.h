#pragma once
// The bar-clearing camera of the run: the first one renames itself
// "[BackgroundCamera]" and survives scene loads; later ones remove themselves.
#include "engine/core/component.h"

namespace vb {

class BackgroundCam : public Component {
  VB_COMPONENT(BackgroundCam, Component)

 protected:
  void onCreate() override;
};

}  // namespace vb
