#include "game/minigames/chat/heart.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_chat(MinigameRegistration& r) {
  r.component<Heart>();
  r.resetStatics([] { Heart::quantity = 0; });
}

}  // namespace vb
