#include "game/minigames/eaterball/register.h"

#include "engine/core/reflect.h"
#include "game/minigames/eaterball/game_controller_eater_ball.h"

namespace vb {

void registerEaterballComponents() { ComponentRegistry::global().add<GameControllerEaterBall>(); }

}  // namespace vb
