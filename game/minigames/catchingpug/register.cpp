/*
 * Registers the catching pug's three components: the template copier, the toy and the controller
 * that ties them together.
 */
#include "game/minigames/catchingpug/game_controller_catching_pug.h"
#include "game/minigames/catchingpug/pug_item.h"
#include "game/minigames/catchingpug/spawn_objects.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_catchingpug(MinigameRegistration& r) {
  r.component<SpawnObjects>();
  r.component<PugItem>();
  r.component<GameControllerCatchingPug>();
}

}  // namespace vb
