// The start scene as shipped: the logo, then the main scene behind a fade.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/command_line.h"
#include "engine/app/engine_setup.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "game/register.h"
#include "game/shell/game.h"
#include "game/shell/start/fade_transition.h"
#include "game/shell/start/load_screen.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = assetRoot();
    // Three parent_path() calls strip the file name, `game` and `tests`, which leaves the project
    // root. The test therefore runs on the real assets, and a change to the start scene or to the
    // build list can break it.
    setAssetRoot((fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string());
    registerEngineComponents();
    registerGameComponents();
    // The hub's statics outlive a world, so they are cleared before the test and again in
    // TearDown. Otherwise Game::game could carry a value over from another test in the same
    // process.
    Game::resetStatics();
    // The app's systems, so that loading the main scene adds none mid-frame.
    Options options;
    options.headless = true;
    options.nullRenderer = true;
    ASSERT_TRUE(createEngineSystems(world, options, "test", "", systems));
    Screen::set(1280, 720, 1);
    SceneManager& scenes = SceneManager::of(world);
    ASSERT_TRUE(scenes.loadBuildList());
    ASSERT_TRUE(scenes.loadNow(scenes.buildList().front()));
  }
  void TearDown() override {
    // Shut down here, while the `world` member still exists. The fixture destroys it only after
    // TearDown.
    shutdownEngineSystems(world, systems);
    Game::resetStatics();
    setAssetRoot(savedRoot);
  }
  // Takes seconds, not a number of frames. The 0.5 rounds to the nearest frame, so an argument of
  // 1 / 60 runs exactly one.
  void frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.runFrame(1 / 60.0f);
  }
  std::string savedRoot;
  World world;
  EngineSystems systems;
};

TEST_F(StartSceneTest, LogoThenMainMenuBehindAFade) {
  SceneManager& scenes = SceneManager::of(world);
  EXPECT_EQ(scenes.activeBuildIndex(), 0);
  EXPECT_TRUE(world.findFirstOfType<LoadScreen>());
  frames(0.4f);
  EXPECT_EQ(scenes.activeSceneName(), "start");
  // The `true` is needed to find the fade at this point, since its object stays inactive until
  // BeginFade().
  FadeTransition* fade = world.findFirstOfType<FadeTransition>(true);
  ASSERT_TRUE(fade);
  EXPECT_FALSE(fade->isActive);
  frames(0.3f);
  EXPECT_TRUE(fade->isActive);  // the logo has been shown for 0.5 s
  // Goes one frame at a time to stop right at the scene change. The limit of 120 frames, 2 s,
  // turns a load that never comes into a failed check below instead of an endless loop. `fade` is
  // not dereferenced after this, because the fade destroys itself once it has uncovered.
  for (int i = 0; i < 120 && scenes.activeSceneName() == "start"; ++i) frames(1 / 60.0f);
  EXPECT_EQ(scenes.activeSceneName(), "main");
  // The search includes inactive objects, so the logo must be gone with its scene and not merely
  // hidden.
  EXPECT_FALSE(world.findFirstOfType<LoadScreen>(true));
  Game* hub = world.findFirstOfType<Game>();
  ASSERT_TRUE(hub);
  EXPECT_EQ(Game::game, 0);  // the main menu
  frames(2);
  EXPECT_FALSE(world.findFirstOfType<FadeTransition>(true)) << "the fade uncovers the menu and goes";
}

}  // namespace
}  // namespace vb::test
