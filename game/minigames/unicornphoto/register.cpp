/*
 * Hands the two component types of the unicorn minigame to the caller's registration object, one
 * call each.
 */
#include "game/minigames/registration.h"
#include "game/minigames/unicornphoto/animator_skeleton_sync.h"
#include "game/minigames/unicornphoto/game_controller_unicorn.h"

namespace vb {

void registerMinigame_unicornphoto(MinigameRegistration& r) {
  r.component<AnimatorSkeletonSync>();
  r.component<GameControllerUnicorn>();
}

}  // namespace vb
