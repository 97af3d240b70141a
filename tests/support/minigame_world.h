#pragma once
// The one test world for minigames: every component registered, the repository's
// assets, a 1280 x 720 screen, the main scene's camera (size 6.22 at z -10),
// input, physics, tweens and loopback sound, the shared touch dispatcher and a
// stand-in of the hub's screen elements (phone frame, back panel). A slot is
// built from its catalogue row (template and overrides) as the hub builds it,
// hidden until enter(); touches go through the platform input, so the
// minigame's own dispatcher reports them as in the game. Statics of the hub,
// the menu and every minigame are reset before and after each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/shell/game_ui.h"
#include "game/shell/minigame_base_controller.h"
#include "tests/support/log_capture.h"

namespace vb::test {

// The catalogue index of the slot built from this template (for --minigame); -1 when none.
int catalogueSlot(const std::string& templatePath);

class MinigameWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.0f;

  MinigameWorld();
  ~MinigameWorld() override;

  // Builds the catalogue slot whose row names this template, as the hub does (the row's
  // overrides and index); a template no row names is built alone (a variant of a scene).
  // nullptr, and a test failure, when it does not build.
  MinigameBaseController* loadMinigame(const std::string& templatePath);
  template <class T>
  T* loadMinigameAs(const std::string& templatePath) {
    auto* c = dynamic_cast<T*>(loadMinigame(templatePath));
    if (!c) ADD_FAILURE() << templatePath << " has no " << T::staticType().name << " at its root";
    return c;
  }

  // The hub's way in (isNewState, then Init) and out (Exit).
  void enter();
  void leave();

  void frames(int n);
  void seconds(float s);

  // Screen pixels (origin top-left) of a world point through the main camera.
  Vec2 pixels(Vec2 world) const;
  // Touches at world points, each followed by one frame.
  void down(Vec2 at, long long finger = 0);
  void move(Vec2 at, long long finger = 0);
  void up(Vec2 at, long long finger = 0);
  void tap(Vec2 at, long long finger = 0);
  // Down at `from`, `steps` moves to `to`, up there.
  void drag(Vec2 from, Vec2 to, int steps = 4, long long finger = 0);
  // The accelerometer's reading, in g.
  void tilt(Vec3 g);

  // An object under the minigame's root by path ("Stage/Lamp"); fails the test when missing.
  Object& at(const std::string& path) const;
  Vec2 pointOf(const std::string& path) const;

 private:
  MinigameBaseController* loadSlotText(const std::string& name, const std::string& text);

 protected:
  LogCapture log;
  World world;
  Input* input = nullptr;
  Camera* camera = nullptr;
  AudioSystem* audio = nullptr;
  GameUI* screen = nullptr;
  MinigameBaseController* controller = nullptr;
};

}  // namespace vb::test
