/*
 * Hands the four scenery component types to the minigame registration; a new scenery component
 * needs its own line in this function.
 */
#include "game/minigames/registration.h"
#include "game/minigames/scenery/cloud.h"
#include "game/minigames/scenery/cloud_animations.h"
#include "game/minigames/scenery/nube.h"
#include "game/minigames/scenery/on_collision_event.h"

namespace vb {

void registerMinigame_scenery(MinigameRegistration& r) {
  r.component<Nube>();
  r.component<Cloud>();
  r.component<CloudAnimations>();
  r.component<OnCollisionEvent>();
}

}  // namespace vb
