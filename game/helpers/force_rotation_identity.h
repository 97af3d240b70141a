#pragma once
// Keeps an object upright whatever its parent does: its world rotation is reset every frame.
#include "engine/core/world.h"

namespace vb {

class ForceRotationIdentity : public Component {
  VB_COMPONENT(ForceRotationIdentity, Component)

 protected:
  void onUpdate() override;
};

}  // namespace vb
