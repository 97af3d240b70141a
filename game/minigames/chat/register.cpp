/*
 * Registers the chat's three component types and a reset that sets the shared heart count back to
 * zero.
 */
#include "game/minigames/chat/game_controller_chat.h"
#include "game/minigames/chat/heart.h"
#include "game/minigames/chat/message.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_chat(MinigameRegistration& r) {
  r.component<Heart>();
  r.component<Message>();
  r.component<GameControllerChat>();
  r.resetStatics([] { Heart::quantity = 0; });
}

}  // namespace vb
