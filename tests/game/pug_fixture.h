#pragma once
// The pug band's template in a world of its own, with tweens and sound, shown
// the way the hub shows a minigame. Touches go straight to its dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "game/minigames/puginstruments/game_controller_pug_instrumets.h"

namespace vb::test {

class PugFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  PugFixture();
  ~PugFixture() override;

  // The hub's way in: isNewState, then Init.
  void enter();
  void frames(float seconds);
  // An object of the band by its path under the minigame's root.
  Object& at(const std::string& path) const;
  // World point of an object.
  Vec2 pointOf(const std::string& path) const;
  // A touch beginning on an object, through the minigame's own dispatcher.
  void touch(const std::string& path);
  std::string pugAnimation() const { return pug->pug->currentAnimation(0); }

  std::string savedRoot;
  World world;
  GameControllerPugInstrumets* pug = nullptr;
};

}  // namespace vb::test
