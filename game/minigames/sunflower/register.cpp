/*
 * Registers the sunflower's controller and its petal component, so both types are known to the
 * registration.
 */
#include "game/minigames/registration.h"
#include "game/minigames/sunflower/game_controller_music_sun_flower.h"
#include "game/minigames/sunflower/petal.h"

namespace vb {

void registerMinigame_sunflower(MinigameRegistration& r) {
  r.component<GameControllerMusicSunFlower>();
  r.component<Petal>();
}

}  // namespace vb
