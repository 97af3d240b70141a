#pragma once
// The fairy flight in the shared minigame world, entered the way the hub
// enters it: the fairy at rest on the launcher, the camera following her.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/helpers/follow_camera.h"
#include "game/input/touch_handler.h"
#include "game/minigames/fairyflight/game_controller_fairy_tail.h"
#include "game/minigames/fairyflight/star_point.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class FairyTest : public MinigameWorld {
 protected:
  FairyTest() { game = loadMinigameAs<GameControllerFairyTail>("templates/minigames/fairyflight.json"); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the fairy-flight template did not load";
    enter();
    frames(1);
  }

  Vec2 grip() const { return game->ropeCollider->transform().position().xy(); }
  Vec2 fairyAt() const { return game->fairy->transform().position().xy(); }
  Vec2 velocity() const { return game->fairyRigidbody->velocity(); }
  bool atRest() const { return game->fairyRigidbody->bodyType == BodyType::Static; }
  std::string animation() const { return game->fairy->currentAnimation(0); }
  // A quick flick up from the grip: the strongest launch.
  void flick() {
    const Vec2 from = grip();
    down(from);
    move(from + Vec2{0, 2});
    up(from + Vec2{0, 4});
  }
  // A slow pull: held two seconds and let go half a unit up.
  void slowPull() {
    const Vec2 from = grip();
    down(from);
    seconds(2);
    up(from + Vec2{0, 0.5f});
  }
  // Runs frames until the predicate holds or `limit` seconds pass; true when it held.
  template <class F>
  bool until(F done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kFrame) && !done(); ++i) frames(1);
    return done();
  }
  // Every star of trail `t`.
  const std::vector<Handle<StarPoint>>& stars(int t) const { return game->rastroContent[static_cast<std::size_t>(t)]; }

  GameControllerFairyTail* game = nullptr;
};

}  // namespace vb::test
