/*
 * Puts RestaurantController, UnicornDress and UnicornBath in the component registry, where scene
 * files find them; it registers no static reset.
 */
#include "game/minigames/registration.h"
#include "game/minigames/restaurant/restaurant_controller.h"
#include "game/minigames/restaurant/unicorn_bath.h"
#include "game/minigames/restaurant/unicorn_dress.h"

namespace vb {

void registerMinigame_restaurant(MinigameRegistration& r) {
  r.component<RestaurantController>();
  r.component<UnicornDress>();
  r.component<UnicornBath>();
}

}  // namespace vb
