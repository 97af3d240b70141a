#pragma once
// The vacuum in the shared minigame world, entered the way the hub enters it,
// with the hub's camera size for this slot.
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/vacuum/enemy.h"
#include "game/minigames/vacuum/enemy_spawn.h"
#include "game/minigames/vacuum/game_controller_vacuum.h"
#include "game/minigames/vacuum/vacuum.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class VacuumTest : public MinigameWorld {
 protected:
  VacuumTest() { game = loadMinigameAs<GameControllerVacuum>("templates/minigames/vacuum.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the vacuum template did not load";
    camera->orthographicSize = 9.6f;
    enter();
    vacuum = game->vacuum.get();
    spawn = game->enemySpawn.get();
    ASSERT_TRUE(vacuum);
    ASSERT_TRUE(spawn);
  }

  Vec2 vacuumAt() const { return vacuum->transform().position().xy(); }
  Object& room() const { return spawn->spawnArea->object(); }
  std::vector<Enemy*> creatures() const {
    std::vector<Enemy*> out;
    for (const auto& child : room().children())
      if (!child->destroyRequested())
        if (auto* e = child->getComponent<Enemy>()) out.push_back(e);
    return out;
  }

  // A creature made by the spawner, then put at a world point (spawning stopped).
  Enemy* creatureAt(Vec2 at) {
    spawn->SpawnEnemy();
    Enemy* e = creatures().back();
    e->transform().setPosition({at.x, at.y, 0});
    return e;
  }
  // The suction zone's circle and the nozzle's box, children of the vacuum tagged "Player".
  Collider& zone() const { return *vacuum->object().find("SuctionZone")->getComponent<Collider>(); }
  Collider& nozzle() const { return *vacuum->object().find("SuctionZone/Nozzle")->getComponent<Collider>(); }
  // The one-shot sounds under fxParent playing this clip.
  int sounds(const AudioClipRef& clip) const {
    int n = 0;
    for (const auto& child : game->fxParent->children())
      if (auto* source = child->getComponent<AudioSource>();
          source && !child->destroyRequested() && source->clip == clip)
        ++n;
    return n;
  }

  GameControllerVacuum* game = nullptr;
  Vacuum* vacuum = nullptr;
  EnemySpawn* spawn = nullptr;
};

}  // namespace vb::test
