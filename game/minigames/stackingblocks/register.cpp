/*
 * Registers the component types of the block stacking toy, its controller and its blocks, with the
 * minigame registration.
 */
#include "game/minigames/registration.h"
#include "game/minigames/stackingblocks/block.h"
#include "game/minigames/stackingblocks/game_controller_blocks.h"

namespace vb {

void registerMinigame_stackingblocks(MinigameRegistration& r) {
  r.component<GameControllerBlocks>();
  r.component<Block>();
}

}  // namespace vb
