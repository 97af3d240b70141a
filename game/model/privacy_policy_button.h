#pragma once
// The parents' corner of the menu: a touch opens the parental gate, and an
// answered gate opens the privacy policy (the downloaded text, or the
// no-network panel offline). Without a gate nothing opens.
#include "engine/core/world.h"

namespace vb::Model {

class PrivacyPolicyButton : public Component {
  VB_COMPONENT(PrivacyPolicyButton, Component)
 public:
  // Bound to the button's touch in the scene.
  void open();
};

}  // namespace vb::Model
