/*
 * Hands the controller, the vacuum, the spawner and the creature component to the caller's
 * registration object, one call each.
 */
#include "game/minigames/registration.h"
#include "game/minigames/vacuum/enemy.h"
#include "game/minigames/vacuum/enemy_spawn.h"
#include "game/minigames/vacuum/game_controller_vacuum.h"
#include "game/minigames/vacuum/vacuum.h"

namespace vb {

void registerMinigame_vacuum(MinigameRegistration& r) {
  r.component<GameControllerVacuum>();
  r.component<Vacuum>();
  r.component<EnemySpawn>();
  r.component<Enemy>();
}

}  // namespace vb
