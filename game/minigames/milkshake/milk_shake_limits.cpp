/*
 * Removes the drops that reach the zone and counts them; the milkshake controller polls the count
 * on each update and zeroes it when filling.
 */
#include "game/minigames/milkshake/milk_shake_limits.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(MilkShakeLimits) {
  r.field("itemsDeleted", &MilkShakeLimits::itemsDeleted)
      .field("limitOfDeletedItems", &MilkShakeLimits::limitOfDeletedItems);
}

void MilkShakeLimits::onTriggerEnter(Collider& other) {
  Object& drop = other.object();
  if (!drop.compareTag("Liquid")) return;
  drop.destroy();
  ++itemsDeleted;
}

}  // namespace vb
