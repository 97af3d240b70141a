// The main menu in the shipped main scene, with the app's systems: touches go
// through the real dispatchers, the scroll view and the physics queries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/app/command_line.h"
#include "engine/app/engine_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "engine/platform/deployment_settings.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/ads/admob.h"
#include "game/model/ads/admob_ads.h"
#include "game/model/ads/native_ad_initializer.h"
#include "game/model/analytics/zumteko_analytics.h"
#include "game/model/main_model.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/parental_control.h"
#include "game/register.h"
#include "game/shell/game.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/menu/game_controller_main.h"
#include "game/shell/menu/main_button.h"
#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Drives the menu of scenes/main.json without a window: a test injects finger or key events, steps
// the world at 60 frames a second and then reads what the menu, the hub and the services have
// become. The fixture builds the systems and the scene, finds the hub and its menu, and turns a
// catalogue index into a world point, then pixels, then a stroke. Much of the game's state is
// static and outlives a world, so it is cleared before the scene loads and again after shutdown.
// Times are counted from the scene's load, and many tests first wait out the opening animation.
constexpr int kIcons = 34;  // catalogue indexes 1 to 33 and the restaurant

class MenuSceneTest : public ::testing::Test {
 protected:
  // The order matters: the asset root and the component types must be in place, and the old
  // statics gone, before the scene is loaded. A failed ASSERT here skips the test body, so the
  // tests can use hub and menu without checking them.
  void SetUp() override {
    savedRoot = assetRoot();
    // Three steps up from tests/game/menu_scene_test.cpp is the folder that holds tests; the
    // assets are taken from beside it.
    setAssetRoot((fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string());
    registerEngineComponents();
    registerGameComponents();
    resetRun();
    Options options;
    options.headless = true;
    options.nullRenderer = true;
    ASSERT_TRUE(createEngineSystems(world, options, "test", "", systems));
    Screen::set(1280, 720, 1);
    ASSERT_TRUE(SceneManager::of(world).loadNow("scenes/main.json"));
    hub = world.findFirstOfType<Game>();
    ASSERT_TRUE(hub);
    // Entry 0 of the hub's list is the menu itself, which is why Game::game reads 0 in the menu
    // and 7 once icon 7 has opened its minigame.
    menu = dynamic_cast<GameControllerMain*>(hub->gameControllers[0].get());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->iconsContent);
  }
  // The objects go while their systems still exist, then the systems, then the statics. The asset
  // root is shared by the whole process, so the earlier value is put back for whatever runs next.
  void TearDown() override {
    endRun();
    shutdownEngineSystems(world, systems);
    resetRun();
    setAssetRoot(savedRoot);
  }
  // What lives for a whole run: each test is a new one, whatever ran before it.
  static void resetRun() {
    Game::resetStatics();
    GameControllerMain::resetStatics();
    Model::MainModel::instance = nullptr;
    Model::MultilanguageManager::instance = nullptr;
    Model::MultilanguageStrings::instance = nullptr;
    Model::MultilanguageSounds::instance = nullptr;
    Model::Admob::instance = nullptr;
    Model::Admob::resetStatics();
    Model::AdmobAds::instance = nullptr;
    Model::NativeAdInitializer::instance = nullptr;
    Model::ZumtekoAnalytics::instance = nullptr;
    Model::ZumtekoAnalytics::resetStatics();
  }
  // Ends the run as the game does: every object goes, and its services let go of it.
  void endRun() {
    // destroy() only requests the removal; the frame that follows carries it out.
    for (Object* root : world.roots()) root->destroy();
    frame();
  }
  void frame() { world.runFrame(1 / 60.0f); }
  // Rounds to the nearest whole frame: 0.2 s is 12 frames and 3.1 s is 186. Without the added
  // half, a product a hair below a whole number would lose a frame in the cast.
  void frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
  }
  // The icon of a catalogue index (the column holds them in catalogue order).
  Object* icon(int index) { return menu->iconsContent->object().child(static_cast<std::size_t>(index - 1)); }
  // Uses the skeleton unchecked, relying on what the first test establishes: each icon has one.
  std::string animationOf(int index) { return icon(index)->getComponent<SkeletonAnimation>()->currentAnimation(0); }
  Vec2 worldOf(int index) {
    Vec3 p = icon(index)->transform().position();
    return {p.x, p.y};
  }
  // Tests reckon in world units but fingers are injected in screen pixels; the main camera
  // converts, so the active scene must have one.
  Vec2 pixels(Vec2 world) {
    Vec3 s = Camera::main()->worldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
  }
  // One finger from one world point to another in a few moves, then up.
  void stroke(Vec2 from, Vec2 to) {
    // Down, four moves and up each get a frame of their own, six in all, so the dispatchers see
    // the phases one after another. A stroke of 0.3 units moves 0.075 at a time.
    systems.input->injectDown(1, pixels(from));
    frame();
    for (int step = 1; step <= 4; ++step) {
      systems.input->injectMove(1, pixels(from + (to - from) * (step / 4.0f)));
      frame();
    }
    systems.input->injectUp(1, pixels(to));
    frame();
  }
  // Both points are read before the finger goes down, so the tap stays where the icon was at the
  // start.
  void tap(int index) { stroke(worldOf(index), worldOf(index)); }

  std::string savedRoot;
  World world;
  EngineSystems systems;
  // hub and menu belong to the loaded scene; after a change of scene they must be looked up again.
  Game* hub = nullptr;
  GameControllerMain* menu = nullptr;
};

TEST_F(MenuSceneTest, EveryMinigameHasOneIconWithItsPictureAndPressSound) {
  Object& column = menu->iconsContent->object();
  ASSERT_EQ(column.childCount(), static_cast<std::size_t>(kIcons));
  // One controller more than there are icons, as the menu takes entry 0.
  ASSERT_EQ(hub->gameControllers.size(), static_cast<std::size_t>(kIcons + 1));
  std::set<int> opened;
  for (std::size_t i = 0; i < column.childCount(); ++i) {
    Object* o = column.child(i);
    auto* button = o->getComponent<MainButton>();
    ASSERT_TRUE(button) << o->name();
    ASSERT_EQ(button->onTouched.calls.size(), 1u) << o->name();
    const EventList::Call& call = button->onTouched.calls[0];
    EXPECT_EQ(call.target.get(), &menu->object()) << o->name();
    EXPECT_EQ(call.method, "touchButton") << o->name();
    // get_if gives null when the argument holds another type, and the ASSERT stops the test before
    // the pointer is read.
    const int* index = std::get_if<int>(&call.argument);
    ASSERT_TRUE(index) << o->name();
    EXPECT_EQ(*index, static_cast<int>(i) + 1) << o->name() << ": icons stand in catalogue order";
    opened.insert(*index);
    auto* skeleton = o->getComponent<SkeletonAnimation>();
    ASSERT_TRUE(skeleton) << o->name();
    EXPECT_TRUE(skeleton->findSkin(skeleton->skin))
        << o->name() << " wears a skin the skeleton has: " << skeleton->skin;
    auto* sound = o->getComponent<AudioSource>();
    EXPECT_TRUE(sound && sound->clip) << o->name() << " has its press sound";
  }
  // The order check in the loop does not stop the test, so this count still tells a shared index,
  // which would give 33, from icons that merely stand in the wrong order.
  EXPECT_EQ(opened.size(), static_cast<std::size_t>(kIcons)) << "no minigame has two icons";
}

TEST_F(MenuSceneTest, TapPlaysOnePressCycleThenOpensTheMinigameBehindTheCover) {
  frames(6);  // the opening animation is over
  tap(7);
  EXPECT_EQ(animationOf(7), "button");
  EXPECT_FALSE(GameControllerMain::cantouch);
  int pressFrames = 0;
  // Half a second at 60 frames a second is 30 frames, with two allowed either way. The cap of 120
  // turns an animation that never ends into a failed check instead of a hang.
  while (animationOf(7) == "button" && pressFrames < 120) {
    frame();
    ++pressFrames;
  }
  EXPECT_NEAR(pressFrames, 30, 2) << "one cycle of the 0.5 s press animation";
  EXPECT_EQ(menu->actuaButtonID, 7);
  // Brackets the moment of the switch: 192 frames after the press cycle the menu is still current,
  // and 12 frames later the minigame is.
  frames(3.2f);
  EXPECT_EQ(Game::game, 0) << "still under the cover";
  frames(0.2f);
  EXPECT_EQ(Game::game, 7);
  EXPECT_FALSE(menu->object().activeSelf());
}

TEST_F(MenuSceneTest, ADragOverAnIconPressesNothingAndASmallWobbleStillPresses) {
  frames(6);
  Vec2 start = worldOf(12);
  stroke(start, start + Vec2{0, 0.3f});
  EXPECT_EQ(animationOf(12), "idle");
  EXPECT_TRUE(GameControllerMain::cantouch);
  // Half a second of press and at most 3.4 s of cover make 3.9 s, so a press taken by mistake
  // would have opened minigame 12 by now.
  frames(4);
  EXPECT_EQ(Game::game, 0);

  // Read again because the drag may have scrolled the column and the icon with it.
  start = worldOf(12);
  stroke(start, start + Vec2{0.05f, 0.05f});
  EXPECT_EQ(animationOf(12), "button");
  frames(4);
  EXPECT_EQ(Game::game, 12);
}

TEST_F(MenuSceneTest, ThePartOfAnIconScrolledOutOfTheWindowPressesNothing) {
  frames(6);
  menu->iconsContent->setAnchoredY(108);  // the first row's middle on the window's top edge
  frame();
  Vec2 centre = worldOf(2);
  // The icon's middle lies on the window's edge, so two taps 0.6 units above and below it touch
  // the same icon, one outside the window and one inside.
  stroke(centre + Vec2{0, 0.6f}, centre + Vec2{0, 0.6f});  // under the frame
  EXPECT_EQ(animationOf(2), "idle");
  stroke(centre - Vec2{0, 0.6f}, centre - Vec2{0, 0.6f});  // the part still shown
  EXPECT_EQ(animationOf(2), "button");
}

TEST_F(MenuSceneTest, ASecondIconDuringThePressDoesNothingAndBackShowsTheIconsAtRest) {
  frames(6);
  tap(7);
  // The second tap starts 0.2 s into the 0.5 s press cycle and takes 0.1 s, so it is over while
  // the first icon is still playing.
  frames(0.2f);
  tap(8);
  EXPECT_EQ(animationOf(8), "idle");
  frames(4);
  EXPECT_EQ(Game::game, 7);

  systems.input->injectKey("escape");
  frames(1);
  ASSERT_EQ(Game::game, 0);
  EXPECT_TRUE(menu->object().activeSelf());
  EXPECT_TRUE(GameControllerMain::cantouch);
  EXPECT_FALSE(menu->handTuto->activeSelf()) << "no hand before 3 s";
  // All the icons are checked, not just the pressed one, and against exact rest scales, so one
  // left halfway through an animation would show.
  for (int index = 1; index <= kIcons; ++index) {
    Object* o = icon(index);
    EXPECT_TRUE(o->activeSelf()) << o->name();
    Vec3 scale = o->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 42.5f) << o->name();
    EXPECT_FLOAT_EQ(scale.y, 60.5f) << o->name();
    EXPECT_EQ(animationOf(index), "idle") << o->name();
  }
  // With the second already run since the key, this is 4.1 s after it, past the 3 s wait.
  frames(3.1f);
  EXPECT_TRUE(menu->handTuto->activeSelf()) << "a later visit shows the hand 3 s after Init";
  tap(8);
  EXPECT_EQ(animationOf(8), "button") << "a new visit takes a press again";
}

// The column can move by itself or under a finger, and the tutorial must tell the two apart: the
// opening scroll leaves it running, a drag ends it.
TEST_F(MenuSceneTest, TheOpeningScrollKeepsTheTutorialAndAChildsDragEndsItForTheVisit) {
  Object* hand = menu->handTuto.get();
  ASSERT_TRUE(hand);
  frames(2);
  EXPECT_TRUE(menu->shadowTop->activeSelf()) << "the opening scroll is under way";
  EXPECT_FALSE(menu->introIsEnd);
  // 2 s and 5.7 s make 7.7 s, just past the 4.6 + 3 = 7.6 s at which the hand appears, so its rest
  // height can be read before it has moved far.
  frames(5.7f);  // the tutorial starts at 4.6 s and shows the hand 3 s later
  EXPECT_TRUE(menu->introIsEnd);
  ASSERT_TRUE(hand->activeSelf()) << "the opening scroll must not cancel the tutorial";
  const float rest = hand->transform().position().y;
  frames(0.75f);
  EXPECT_GT(hand->transform().position().y, rest + 0.5f) << "the hand strokes upwards";

  // 1.5 units is five times the stroke that already counts as a drag, so this cannot be taken for
  // a press.
  Vec2 from = worldOf(3) + Vec2{0, -0.5f};
  stroke(from, from + Vec2{0, 1.5f});
  EXPECT_FALSE(hand->activeSelf());
  // Longer than the 3 s wait that brings the hand, so a wait started afresh by the drag would be
  // noticed.
  frames(5);
  EXPECT_FALSE(hand->activeSelf()) << "hidden for the rest of the visit";
}

TEST_F(MenuSceneTest, ShadingShowsWhereMoreIconsAreHidden) {
  frames(6);
  struct Case {
    float y;  // normalized: 1 at the top
    bool top, bottom;
  };
  for (Case c : {Case{0.5f, true, true}, Case{0, true, false}, Case{1, false, true}}) {
    // The position is set directly, with no finger; the frame after it lets the shades follow.
    menu->scrollRect->setVerticalNormalizedPosition(c.y);
    frame();
    EXPECT_EQ(menu->shadowTop->activeSelf(), c.top) << "at " << c.y;
    EXPECT_EQ(menu->shadowBottom->activeSelf(), c.bottom) << "at " << c.y;
  }
}

// The route into a minigame scene of its own and back: the main scene loads again, with a new hub
// whose menu is shown and takes taps through the shared dispatcher.
TEST_F(MenuSceneTest, BackFromAMinigameSceneTheMenuIsShownAndTakesTaps) {
  fs::path folder = testFolder("vb-route");
  fs::path sceneFile = folder / "MgRoute.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the scene is loaded. The scene holds just a camera, so a Game found in it could only be
  // one left over from the menu.
  std::ofstream(sceneFile) << R"({"name": "MgRoute", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]}]})";
  SceneManager& scenes = SceneManager::of(world);
  // Puts scenes/main.json at build index 1, the value checked after the way back.
  scenes.setBuildList({"scenes/start.json", "scenes/main.json", sceneFile.string()});
  frames(6);
  // The same pointer is used after both scene changes, so the loading screen has to live through
  // them.
  GameLoadingScreen* loading = GameLoadingScreen::myGameLoadingScreen.get();
  ASSERT_TRUE(loading);
  loading->doTransitionToMg("MgRoute");
  frames(5);
  ASSERT_EQ(scenes.activeSceneName(), "MgRoute");
  EXPECT_FALSE(world.findFirstOfType<Game>());

  loading->doTransitionToMain();
  frames(6);
  ASSERT_EQ(scenes.activeBuildIndex(), 1);
  EXPECT_FALSE(loading->LoadingScreen->activeSelf());
  // The hub and menu from SetUp went with the old scene; icon() and tap() work through menu, so it
  // must be refreshed before the tap below.
  hub = world.findFirstOfType<Game>();
  ASSERT_TRUE(hub);
  menu = dynamic_cast<GameControllerMain*>(hub->gameControllers[0].get());
  ASSERT_TRUE(menu);
  EXPECT_EQ(Game::game, 0);
  EXPECT_TRUE(menu->object().activeInHierarchy()) << "the new hub shows its menu";
  EXPECT_TRUE(TouchHandlerExtended::instance) << "the shared dispatcher is there for the icons";
  Model::ParentalControl* gate = Model::MainModel::instance->parentalControl.get();
  EXPECT_TRUE(gate) << "the services root takes the new scene's parental gate";
  EXPECT_EQ(gate, world.findFirstOfType<Model::ParentalControl>(true));
  // The EXPECT above does not stop the test, so a missing gate must not be read here.
  if (gate) {
    EXPECT_EQ(gate->secretActions.size(), 1u) << "with the debug code";
  }
  tap(7);
  EXPECT_EQ(animationOf(7), "button");
  frames(4);
  EXPECT_EQ(Game::game, 7);
  fs::remove_all(folder);
}

TEST_F(MenuSceneTest, ThePadlockOpensTheGateAndOnlyAnAnsweredGateOpensThePolicy) {
  // An address that refuses at once: the network check fails, so the no-network panel is the policy's answer.
  ASSERT_TRUE(DeploymentSettings::global().merge(
      R"({"network_probe_url": "https://127.0.0.1:1/", "network_probe_timeout_seconds": 1})", "test"));
  frames(6);
  Object* padlock = menu->object().find("ParentsCorner");
  ASSERT_TRUE(padlock);
  auto* root = Model::MainModel::instance;
  // All of these are dereferenced below, so the test stops here if one is missing.
  ASSERT_TRUE(root && root->parentalControl && root->noNetworkModal && root->privatePolicyModal);
  Model::ParentalControl* gate = root->parentalControl.get();
  Vec2 at = padlock->transform().position().xy();
  stroke(at, at);
  ASSERT_TRUE(gate->object().activeSelf()) << "the padlock opens the gate";
  EXPECT_FALSE(TouchHandlerExtended::instance->active) << "nothing beneath the gate takes a touch";

  // Given up: nothing opens, and touches come back.
  gate->closeUnlockPanel();
  gate->object().setActive(false);
  frames(2);
  EXPECT_FALSE(root->noNetworkModal->activeSelf());
  EXPECT_TRUE(TouchHandlerExtended::instance->active);

  // Answered: the policy is fetched; offline, the no-network panel shows.
  stroke(at, at);
  ASSERT_TRUE(gate->object().activeSelf());
  // The first three entries are the keys the gate asks for. They are copied before the first
  // press, so the loop does not depend on what a press does to the gate's own list.
  std::vector<int> question(gate->passBlockPanel.begin(), gate->passBlockPanel.begin() + 3);
  for (int digit : question) gate->pressKeyUnlockPanel(digit);
  EXPECT_FALSE(gate->object().activeSelf());
  // The network check answers some frames later; the loop ends as soon as the panel shows, and 180
  // frames without it become a failed check.
  for (int i = 0; i < 180 && !root->noNetworkModal->activeSelf(); ++i) frame();
  EXPECT_TRUE(root->noNetworkModal->activeSelf());
  EXPECT_FALSE(root->privatePolicyModal->activeSelf());
  EXPECT_TRUE(TouchHandlerExtended::instance->active);
  // These settings are global, so the probe address is taken out again before other tests run.
  DeploymentSettings::global().clear();
}

}  // namespace
}  // namespace vb::test
