#pragma once
// The paint minigame in the shared minigame world, entered the way the hub
// enters it. Places are world points of its template: the page covers x -6.1 to
// 4.9 and y -4.5 to 4.7, the crayons stand at x 6.3, 8.0 and 9.7.
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/paint/game_controller_paint.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class PaintTest : public MinigameWorld {
 protected:
  static constexpr Vec2 kOnPage{-2, 1};
  static constexpr Vec2 kNowhere{-10, 5.5f};  // the wall: no collider

  PaintTest() { game = loadMinigameAs<GameControllerPaint>("templates/minigames/paint.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the paint template did not load";
    enter();
    seconds(0.2f);
  }

  // The painted lines under the controller, oldest first (not counting those going this frame).
  std::vector<LineRenderer*> lines() const {
    std::vector<LineRenderer*> out;
    for (const auto& child : game->object().children())
      if (child->compareTag("PaintLine") && !child->destroyRequested())
        out.push_back(child->getComponent<LineRenderer>());
    return out;
  }
  // A stroke from `from` to `to` in `steps` moves.
  void stroke(Vec2 from, Vec2 to, int steps = 6, long long finger = 0) { drag(from, to, steps, finger); }

  Object& crayon(int i) const { return *game->crayons[static_cast<std::size_t>(i)]; }
  Vec2 crayonPoint(int i) const { return crayon(i).transform().position().xy() + Vec2{0, 1.6f}; }
  std::string crayonSprite(int i) const { return crayon(i).getComponent<SpriteRenderer>()->sprite->name; }
  int pageOrder() const { return at("Pages/PageUnicorn").getComponent<SpriteRenderer>()->sortingOrder; }
  bool sparklesShown() const { return game->magicParticles->object().activeSelf(); }
  // Waits until a colour group has loaded (three crayon sounds at most).
  void waitForGroup() {
    for (int i = 0; i < 120 && !game->canTouch; ++i) frames(1);
  }

  GameControllerPaint* game = nullptr;
};

}  // namespace vb::test
