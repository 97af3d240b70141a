/*
 * Registers the component types of the bone toss game and hands over the reset of its static
 * state.
 */
#include "game/minigames/bonetoss/elemento_aleatorio_sprite.h"
#include "game/minigames/bonetoss/fall_bubble.h"
#include "game/minigames/bonetoss/fila.h"
#include "game/minigames/bonetoss/game_controller_bubble.h"
#include "game/minigames/bonetoss/lanzar_hueso.h"
#include "game/minigames/bonetoss/spawn_filas.h"
#include "game/minigames/bonetoss/spawn_huesos.h"
#include "game/minigames/registration.h"

namespace vb {

void registerMinigame_bonetoss(MinigameRegistration& r) {
  r.component<GameControllerBubble>();
  r.component<SpawnHuesos>();
  r.component<LanzarHueso>();
  r.component<SpawnFilas>();
  r.component<Fila>();
  r.component<AcomodarFilas>();
  r.component<ElementoAleatorioSprite>();
  r.component<FallBubble>();
  // FallBubble::x is static and so outlives the objects of a scene; this callback puts it back to
  // 0.
  r.resetStatics([] { FallBubble::x = 0; });
}

}  // namespace vb
