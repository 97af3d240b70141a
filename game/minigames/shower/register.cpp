/*
 * Hands the shower's component types, the cleanable item and the controllers of the scrub, the
 * rinse and the dry, to the minigame registration.
 */
#include "game/minigames/registration.h"
#include "game/minigames/shower/game_controller_dirty.h"
#include "game/minigames/shower/game_controller_dryer.h"
#include "game/minigames/shower/game_controller_water.h"
#include "game/minigames/shower/item_to_clean.h"

namespace vb {

void registerMinigame_shower(MinigameRegistration& r) {
  r.component<ItemToClean>();
  r.component<GameControllerDirty>();
  r.component<GameControllerWater>();
  r.component<GameControllerDryer>();
}

}  // namespace vb
