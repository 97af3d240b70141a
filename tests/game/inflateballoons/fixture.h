#pragma once
// The inflating balloons in the shared minigame world, entered the way the hub
// enters it, with fingers on the pump's handle and copies of the pump's balloon.
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/helpers/follow_points.h"
#include "game/input/touch_handler.h"
#include "game/minigames/inflateballoons/ballon_inflable.h"
#include "game/minigames/inflateballoons/game_controller_inflate_ballons.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class InflateTest : public MinigameWorld {
 protected:
  InflateTest() { game = loadMinigameAs<GameControllerInflateBallons>("templates/minigames/inflateballoons.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the inflating-balloons template did not load";
    enter();
    frames(1);
  }

  BallonInflable& pumped() const { return *game->ballon; }
  // The middle of the pump's handle.
  Vec2 handle() const { return game->machine->object().find("Handle")->transform().position().xy(); }
  // A press and release on the handle.
  void stroke(long long finger = 0) {
    down(handle(), finger);
    up(handle(), finger);
  }
  // Released balloons not waiting to be removed, oldest first.
  std::vector<BallonInflable*> released() const {
    std::vector<BallonInflable*> out;
    for (const auto& child : game->ballonParent->children())
      if (!child->destroyRequested()) out.push_back(child->getComponent<BallonInflable>());
    return out;
  }
  // A copy of the pump's balloon, full, as a stroke releases it, with its outcome not yet begun.
  BallonInflable* fullCopy() {
    pumped().airOnBallon = 82;
    pumped().transform().setLocalScale(Vec3{3.7f, 3.7f, 3.7f});
    Object* copy = instantiate(pumped().object(), pumped().transform().position(), 90, game->ballonParent.get());
    return copy->getComponent<BallonInflable>();
  }
  bool showing(const BallonInflable& b, std::size_t look) const {
    return b.ballonStatus[look]->object().activeInHierarchy();
  }

  GameControllerInflateBallons* game = nullptr;
};

}  // namespace vb::test
