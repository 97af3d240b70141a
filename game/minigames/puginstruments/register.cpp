#include "game/minigames/puginstruments/register.h"

#include "engine/core/reflect.h"
#include "game/minigames/puginstruments/game_controller_pug_instrumets.h"

namespace vb {

void registerPugInstrumentsComponents() { ComponentRegistry::global().add<GameControllerPugInstrumets>(); }

}  // namespace vb
