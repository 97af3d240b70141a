/*
 * Starts a burst's particle effects in child order and reports when fewer than three lead the
 * list.
 */
#include "game/minigames/fireworks/play_bursts.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace vb {

void playBursts(Object& burst) {
  int played = 0;
  for (std::size_t i = 0; i < burst.childCount() && played < 3; ++i) {
    Object* child = burst.child(i);
    auto* effect = child ? child->getComponent<ParticleSystem>() : nullptr;
    // Ends the walk instead of skipping: for children effect, plain, effect, one plays and the
    // warning says 1.
    if (!effect) break;
    effect->play();
    ++played;
  }
  if (played < 3)
    Log::warning("firework burst '" + burst.name() + "': needs three child particle effects first, has " +
                 std::to_string(played));
}

}  // namespace vb
