// The main scene as shipped: every catalogue slot under the hub, reachable
// from the main menu, and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/app/engine_setup.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game/minigames/placeholder/game_controller_placeholder.h"
#include "game/model/catalogue.h"
#include "game/model/game_data.h"
#include "game/register.h"
#include "game/shell/game.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/game_ui.h"
#include "game/shell/menu/game_controller_main.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class HubMainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = assetRoot();
    // Three parent steps climb from tests/game/hub_main_scene_test.cpp to the folder that holds
    // tests, and assets lies beside it. Moving this file to another depth means changing the
    // number of steps.
    setAssetRoot((fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string());
    // Both registrations come before the load, since the scene file names its components and the
    // loader has to know them.
    registerEngineComponents();
    registerGameComponents();
    Game::resetStatics();
    Screen::set(1280, 720, 1);
    // A fatal failure here makes gtest skip the test body, so no test goes on with a null hub
    // after a failed load. TearDown still runs and restores the asset root.
    ASSERT_TRUE(SceneManager::of(world).loadNow("scenes/main.json"));
    hub = world.findFirstOfType<Game>();
  }
  void TearDown() override {
    Game::resetStatics();
    setAssetRoot(savedRoot);
  }
  void frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.runFrame(1 / 60.0f);
  }
  std::string savedRoot;
  World world;
  Game* hub = nullptr;
};

TEST_F(HubMainSceneTest, EverySlotHasItsControllerInCatalogueOrder) {
  ASSERT_TRUE(hub);
  ASSERT_EQ(hub->gameControllers.size(), GameData::appNames().size());
  EXPECT_TRUE(dynamic_cast<GameControllerMain*>(hub->gameControllers[0].get()));
  // Starts at 1 because slot 0 is the menu, which is active and is checked by its type above.
  for (std::size_t i = 1; i < hub->gameControllers.size(); ++i) {
    MinigameBaseController* controller = hub->gameControllers[i].get();
    ASSERT_TRUE(controller) << "slot " << i;
    EXPECT_FALSE(controller->object().activeSelf()) << "slot " << i << " waits hidden";
    EXPECT_EQ(controller->catalogueIndex, static_cast<int>(i));
    EXPECT_FALSE(Catalogue::global().displayName(static_cast<int>(i), 0).empty()) << "slot " << i;
  }
  EXPECT_EQ(Game::game, 0);
  EXPECT_TRUE(hub->loadingScreen);
}

// Goes menu, 32, menu, 33, so the camera size runs 9.6, 6.22, 9.2. The second opening shows that
// returning leaves the menu able to open another slot.
TEST_F(HubMainSceneTest, MenuOpensASlotAndBackReturns) {
  auto* menu = dynamic_cast<GameControllerMain*>(hub->gameControllers[0].get());
  ASSERT_TRUE(menu);
  menu->touchButton(32);
  // The switch comes 3.3 s after the press, so 3.4 s is just past it.
  frames(3.4f);
  EXPECT_EQ(Game::game, 32);
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 9.6f);
  EXPECT_TRUE(hub->gameUI->backPanel->activeSelf());
  EXPECT_FALSE(hub->gameUI->phoneCase->activeSelf());
  EXPECT_TRUE(hub->backButton->activeSelf());

  hub->selectgameWhitFade(0);
  // Going back uses the faded switch, which waits only 0.3 s.
  frames(0.4f);
  EXPECT_EQ(Game::game, 0);
  EXPECT_TRUE(menu->object().activeSelf());
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.22f);
  menu->touchButton(33);
  frames(3.4f);
  EXPECT_EQ(Game::game, 33);
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 9.2f);
}

TEST_F(HubMainSceneTest, TheBackPanelCoversTheViewOfEveryWideSlot) {
  for (int slot : {31, 32, 33}) {
    hub->selectGame(slot);
    frames(0.1f);
    Camera* camera = Camera::main();
    // The orthographic size is half the view's height. At 1280 by 720 the aspect is about 1.78, so
    // slot 32 with size 9.6 has a half width of about 17.07, and its panel must span at least
    // 34.13 by 19.2 units around the camera.
    float halfHeight = camera->orthographicSize, halfWidth = halfHeight * camera->aspect();
    Vec3 at = camera->transform().position();
    auto* panel = hub->gameUI->backPanel->getComponent<SpriteRenderer>();
    ASSERT_TRUE(panel && hub->gameUI->backPanel->activeInHierarchy()) << "slot " << slot;
    Rect covered = panel->boundsWorld();
    EXPECT_LE(covered.x, at.x - halfWidth) << "slot " << slot;
    EXPECT_LE(covered.y, at.y - halfHeight) << "slot " << slot;
    EXPECT_GE(covered.x + covered.w, at.x + halfWidth) << "slot " << slot;
    EXPECT_GE(covered.y + covered.h, at.y + halfHeight) << "slot " << slot;
    // Returning to the menu restores its camera size, so each slot is entered from the same state.
    hub->selectGame(0);
  }
}

TEST_F(HubMainSceneTest, LoadingScreenCoversWithADanceAndTheBarBetweenSlots) {
  GameLoadingScreen* screen = hub->loadingScreen.get();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->DancingElf);
  EXPECT_FALSE(screen->LoadingScreen->activeSelf());
  hub->selectGameWithNative(12);
  EXPECT_TRUE(screen->LoadingScreen->activeSelf());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the name begins with "Dance-".
  EXPECT_EQ(screen->DancingElf->currentAnimation(0).rfind("Dance-", 0), 0u) << screen->DancingElf->currentAnimation(0);
  // Waits out the bounce, so the scales below are read after they have settled and not at an
  // overshoot.
  frames(screen->barProgressBounceTime + 0.1f);
  EXPECT_NEAR(screen->progressBar->transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(screen->nativeAdPanel->transform().localScale().x, 1.139513f, 1e-4);
  // The transition has been running since the press, so its full length counted from here ends
  // after it does. The bar must then be back at zero width for the next cover.
  frames(screen->startTime + screen->pauseTime + screen->endTime);
  EXPECT_FALSE(screen->LoadingScreen->activeSelf());
  EXPECT_NEAR(screen->progressBar->transform().localScale().x, 0, 1e-4);
}

// Nothing of the menu shows again before the minigame is there: the loading screen is still in
// its covered pause when the hub switches, 3.3 s after the press.
TEST_F(HubMainSceneTest, TheCoverHoldsUntilTheHubHasSwitched) {
  GameLoadingScreen* screen = hub->loadingScreen.get();
  ASSERT_TRUE(screen);
  hub->selectGameWithNative(12);
  int frame = 0;
  // The limit of 600 frames, or 10 s, ends the loop if the switch never comes, and the assertion
  // after it then reports the failure. The switch is due after about 198 frames.
  while (Game::game != 12 && frame < 600) {
    // Checked before every frame, so a single uncovered frame on the way to the switch fails the
    // test.
    ASSERT_TRUE(screen->LoadingScreen->activeSelf())
        << "the menu shows again " << frame / 60.0f << " s after the press";
    world.runFrame(1 / 60.0f);
    ++frame;
  }
  ASSERT_EQ(Game::game, 12);
  EXPECT_TRUE(screen->LoadingScreen->activeSelf());
  EXPECT_EQ(screen->Fade->color, screen->On) << "not lifting yet";
  EXPECT_TRUE(screen->canShowNative);
  // Long enough for the rest of the pause and the whole lift.
  frames(1.2f);
  EXPECT_FALSE(screen->LoadingScreen->activeSelf()) << "then it lifts off the minigame";
}

}  // namespace
}  // namespace vb::test
