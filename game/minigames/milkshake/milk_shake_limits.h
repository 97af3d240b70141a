#pragma once
// The zone around the glass where spilled drops end: every collider tagged
// "Liquid" that enters one of its triggers is destroyed and counted.
#include "engine/core/world.h"

namespace vb {

class MilkShakeLimits : public Component {
  VB_COMPONENT(MilkShakeLimits, Component)
 public:
  // Drops destroyed since the last fill.
  int itemsDeleted = 0;
  // More spilled drops than this and the glass is refilled.
  int limitOfDeletedItems = 90;

 protected:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace vb
