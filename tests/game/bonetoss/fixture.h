#pragma once
// The bone toss in the shared minigame world, entered the way the hub enters it,
// with its three rows hanging and the first bone waiting in its basket.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "game/minigames/bonetoss/elemento_aleatorio_sprite.h"
#include "game/minigames/bonetoss/fall_bubble.h"
#include "game/minigames/bonetoss/game_controller_bubble.h"
#include "game/minigames/bonetoss/lanzar_hueso.h"
#include "game/minigames/bonetoss/spawn_filas.h"
#include "game/minigames/bonetoss/spawn_huesos.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class BoneTossTest : public MinigameWorld {
 protected:
  using Item = ElementoAleatorioSprite;

  BoneTossTest() { game = loadMinigameAs<GameControllerBubble>("templates/minigames/bonetoss.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the bone-toss template did not load";
    enter();
    settle();
    ASSERT_EQ(rows().size(), 3u);
  }

  // Frames until the rows are made and a bone waits and listens.
  void settle() {
    for (int i = 0; i < 10 && !(bone() && bone()->started()); ++i) frames(1);
    ASSERT_TRUE(bone() && bone()->started()) << "no bone waits";
  }

  SpawnFilas& spawner() const { return *game->spawnFilas; }
  SpawnHuesos& bones() const { return *at("Bones").getComponent<SpawnHuesos>(); }
  Object& basura() const { return at("Basura"); }

  // The rows held and not on their way out, lowest first.
  std::vector<Object*> rows() const {
    std::vector<Object*> out;
    for (const auto& row : spawner().object().children())
      if (!row->destroyRequested()) out.push_back(row.get());
    std::sort(out.begin(), out.end(),
              [](Object* a, Object* b) { return a->transform().position().y < b->transform().position().y; });
    return out;
  }
  // The items of a row (0 = the lowest), left to right.
  std::vector<Item*> itemsOf(std::size_t row) const {
    std::vector<Item*> out;
    for (const auto& child : rows().at(row)->children())
      if (auto* item = child->getComponent<Item>()) out.push_back(item);
    return out;
  }
  Item* item(std::size_t row, std::size_t column) const { return itemsOf(row).at(column); }
  // Every item of the rows now, lowest row first.
  std::vector<Item*> allItems() const {
    std::vector<Item*> out;
    for (std::size_t r = 0; r < rows().size(); ++r)
      for (Item* i : itemsOf(r)) out.push_back(i);
    return out;
  }
  static Vec2 where(const Component& c) { return c.transform().position().xy(); }
  static bool knocked(const Item& i) { return i.object().getComponent<FallBubble>()->fallen(); }

  // The newest bone.
  LanzarHueso* bone() const { return bones().lanzarHueso.get(); }
  // The waiting bone moved onto an item (as if it had flown there), then the frames of the hit.
  void hitWithBone(const Item& target) {
    bone()->rigidbody2D->setPosition(where(target));
    frames(3);
  }
  // Stops a flying bone where it is.
  void freezeBone() { bone()->rigidbody2D->stop(); }

  std::string princess() const { return game->Princess->currentAnimation(0); }
  bool snoring() const { return game->audioSourceSnore->object().activeSelf(); }
  Vec2 princessBody() const { return where(*game->Princess) + Vec2{0, 1.2f}; }

  GameControllerBubble* game = nullptr;
};

}  // namespace vb::test
