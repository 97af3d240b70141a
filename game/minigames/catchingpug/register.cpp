#include "game/minigames/catchingpug/spawn_objects.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_catchingpug(MinigameRegistration& r) { r.component<SpawnObjects>(); }

}  // namespace vb
