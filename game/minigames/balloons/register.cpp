#include "game/minigames/balloons/register.h"

#include "engine/core/reflect.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/balloons/balloon_item.h"
#include "game/minigames/balloons/balloon_special.h"
#include "game/minigames/balloons/camera_shake.h"
#include "game/minigames/balloons/game_controller_balloons.h"

namespace vb {

void registerBalloonsComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Balloon>();
  registry.add<BalloonSpecial>();
  registry.add<BalloonItem>();
  registry.add<CameraShake>();
  registry.add<GameControllerBalloons>();
}

}  // namespace vb
