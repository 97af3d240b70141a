// The services' steps in the hub's switches: banner, interstitial rules,
// native ad after an interstitial, music track and volume; and the scene-based
// route's icon and home button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/model/analytics/remote_config.h"
#include "game/model/analytics/zumteko_analytics.h"
#include "game/model/main_model.h"
#include "game/model/music/music_manager.h"
#include "game/model/parental_control.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"
#include "game/shell/navigation/game_icon_ui.h"
#include "game/shell/navigation/home_button_script.h"
#include "game/shell/navigation/navigation_services.h"
#include "tests/game/ads_fixture.h"
#include "tests/game/hub_fixture.h"

namespace vb::test {
namespace {

using Model::Admob;
using Model::MusicManager;
using Model::RemoteConfig;

// A small world is built by hand here: camera, loading screen, music manager, ad object and a hub
// with 35 recorder slots. A test calls start(), makes its switches through enter() or straight on
// the hub, and then reads static counters, the playing track and the ad requests. The hub, remote
// values, ads and settings live in statics that outlast a test, so the constructor and the
// destructor both reset them.
class NavTest : public AdsTest {
 protected:
  NavTest() {
    SettingsStore::global().useMemory();
    Game::resetStatics();
    RemoteConfig::resetStatics();
    settings(R"({"ads_desktop_interstitial_close_seconds": 1})");
    Screen::set(800, 600, 1);
    world.addSystem<Input>();
    world.addSystem<AudioSystem>(AudioOutput::Silent);
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    Object* screenObject = world.createObject("GameLoadingScreen");
    auto* screen = screenObject->addComponent<GameLoadingScreen>();
    screen->startTime = 0.2f;
    screen->pauseTime = 0.2f;
    screen->endTime = 0.2f;

    Object* musicObject = world.createObject("Music");
    // Inactive until the source, the manager and all seven tracks are in place, so nothing that
    // runs on activation meets a half-filled track list.
    musicObject->setActive(false);
    auto* source = musicObject->addComponent<AudioSource>();
    source->playOnShow = false;
    music = musicObject->addComponent<MusicManager>();
    // Each clip is one second long, 8000 samples at 8000 Hz. The number in its name equals its
    // place in the list, which is how track() tells which one is playing.
    for (int i = 0; i < 7; ++i)
      music->tracks.push_back(
          AudioClip::fromFloats("track" + std::to_string(i), 8000, 1, std::vector<float>(8000, 0.1f)));
    musicObject->setActive(true);

    world.createObject("AdmobAds")->addComponent<Model::AdmobAds>();
    Object* hubObject = world.createObject("Games");
    // The hub also stays inactive while its children and fields are filled in; start() switches it
    // on.
    hubObject->setActive(false);
    for (int i = 0; i < 35; ++i) {
      Object* child = world.createObject("Slot" + std::to_string(i), hubObject);
      child->setActive(false);
      child->addComponent<HubRecorder>()->index = i;
    }
    hub = hubObject->addComponent<Game>();
    hub->gameUI = world.createObject("GameUI")->addComponent<GameUI>();
    hub->MusicMG = musicObject;
  }
  // The services go first, while the objects they work with still exist. The two singletons are
  // then destroyed by hand, and the flush carries that out before the next test builds its own
  // world.
  ~NavTest() override {
    NavigationServices::uninstall();
    Game::resetStatics();
    RemoteConfig::resetStatics();
    if (MusicManager::instance) MusicManager::instance->object().destroy();
    if (Model::MainModel::instance) Model::MainModel::instance->object().destroy();
    world.flushDestroys();
    SettingsStore::global().useMemory();
  }

  // Enables the hub (the menu is selected) and lets the services start.
  void start() {
    // A failed ASSERT in this helper only leaves start(), not the test that called it. The half
    // second lets the services create the Admob instance before its spacing is set.
    hub->object().setActive(true);
    run(0.5);
    ASSERT_NE(Admob::instance, nullptr);
    // A short spacing between interstitials: a call to enter() runs for 4.8 s, so the spacing is
    // not what holds one back in these tests.
    Admob::secondsToShow = 0.5f;
  }
  // A switch through the 3.3 s pause, with a little time after it.
  void enter(int index) {
    hub->startSelectGameDelay(index);
    run(3.3 + 1.5);
  }
  // Gives an empty name when there is no source or clip, so a comparison fails with a readable
  // message instead of a crash.
  std::string track() const {
    AudioSource* source = music->sound.get();
    return source && source->clip ? source->clip->name() : "";
  }
  int shown() const { return Admob::intertitialCounterTotal; }

  MusicManager* music = nullptr;
  Game* hub = nullptr;
};

TEST_F(NavTest, TheMenuAtStartHasNoBannerNoInterstitialAndItsOwnMusic) {
  start();
  EXPECT_EQ(Game::game, 0);
  EXPECT_EQ(requests(AdKind::Banner), 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(track(), "track3");
  EXPECT_FLOAT_EQ(music->volume, NavigationServices::MENU_VOLUME);
}

// The expected total goes 0, 1, 2, 3, 3: minigame 5, menu, minigame 6, menu, minigame 7.
TEST_F(NavTest, TheFirstMinigameShowsNoInterstitialAndLaterOnesFollowTheRemoteFlag) {
  start();
  // The flag is already 1 for the first minigame, so the zero count there comes from the
  // first-entry rule and not from the flag.
  RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER = 1;
  hub->startSelectGameDelay(5);
  // One second falls inside the 3.3 s pause. The next run brings the total to 4.3 s, one second
  // past its end.
  run(1);
  EXPECT_FALSE(Admob::instance->bannerWanted) << "the banner is hidden during the pause";
  run(3.3);
  EXPECT_EQ(Game::game, 5);
  EXPECT_EQ(shown(), 0) << "the first minigame entered never shows one";
  EXPECT_TRUE(Admob::instance->bannerWanted);
  EXPECT_GE(requests(AdKind::Banner), 1);
  EXPECT_FLOAT_EQ(music->volume, NavigationServices::MINIGAME_VOLUME);

  enter(0);
  EXPECT_EQ(shown(), 1) << "every return to the menu through the pause asks for one";
  run(1);
  enter(6);
  EXPECT_EQ(shown(), 2) << "with the flag at 1 a later minigame shows one";
  enter(0);
  EXPECT_EQ(shown(), 3);
  // Changed only after the last return to the menu, so the entry to minigame 7 is the one switch
  // made with the flag at 0.
  RemoteConfig::VALUE_SHOW_INTERSTITIAL_WHEN_ENTER = 0;
  run(1);
  enter(7);
  EXPECT_EQ(shown(), 3) << "with the flag at 0 it does not";
}

TEST_F(NavTest, AFadedSwitchPlaysTheTrackOfItsMinigame) {
  struct Case {
    int index;
    const char* track;  // empty: the track is left playing
  };
  const std::vector<Case> cases = {{18, "track6"}, {2, "track1"}, {14, "track5"},
                                   {17, "track4"}, {8, ""},       {0, "track3"}};
  start();
  for (const Case& c : cases) {
    // Puts a known track on before each switch. Index 8 must leave the music alone, so track0 is
    // expected there; without this line track4 would still be playing from index 17.
    music->playTrack(0, 0);
    hub->selectgameWhitFade(c.index);
    run(2.5);
    ASSERT_EQ(Game::game, c.index);
    EXPECT_EQ(track(), *c.track ? c.track : "track0") << "index " << c.index;
    EXPECT_FLOAT_EQ(music->volume, c.index == 0 ? NavigationServices::MENU_VOLUME : NavigationServices::MINIGAME_VOLUME)
        << "index " << c.index;
  }
}

TEST_F(NavTest, AnInterstitialAsksForAFreshNativeAdAtTheNextPause) {
  world.createObject("NativeAd")->addComponent<Model::NativeAdInitializer>();
  start();
  int before = requests(AdKind::Native);
  // A tenth of a second is enough, because the native ad is asked for as the pause begins and not
  // at its end.
  hub->startSelectGameDelay(4);
  run(0.1);
  EXPECT_EQ(requests(AdKind::Native), before) << "no interstitial was shown: no new native ad";
  // Lets the first switch finish its 3.3 s pause before the second one starts.
  run(4);
  // Set by hand in place of a real interstitial. The next switch must use the mark up, clearing it
  // and making exactly one native request.
  Admob::showingInterstitial = true;
  hub->startSelectGameDelay(6);  // the remote flag is 0: no new interstitial
  run(0.1);
  EXPECT_FALSE(Admob::showingInterstitial);
  EXPECT_EQ(requests(AdKind::Native), before + 1);
}

TEST(GameIconUIName, OnlyNamesWithAnMgSceneInTheirSecondPartOpenAScene) {
  struct Case {
    const char* name;
    bool valid;
    const char* scene;
  };
  // The name is split at the dashes and needs three parts: "Icon-MgPaint-01" gives "MgPaint" and
  // "01", joined as "MgPaint01". A fourth part is ignored.
  const std::vector<Case> cases = {{"Icon-MgPaint-01", true, "MgPaint01"},
                                   {"Icon-MgPaint-01-extra", true, "MgPaint01"},
                                   {"Icon-MgPaint", false, ""},
                                   {"Icon-Paint-01", false, ""},
                                   {"MgPaint", false, ""},
                                   {"", false, ""}};
  for (const Case& c : cases) {
    auto scene = GameIconUI::parseIconName(c.name);
    EXPECT_EQ(scene.has_value(), c.valid) << c.name;
    if (scene) {
      EXPECT_EQ(scene->prefix + scene->suffix, c.scene);
    }
  }
}

TEST_F(NavTest, AnIconClickDoesNothingUnlessTheMenuWasScrolled) {
  start();
  Object* screenObject = world.find("GameLoadingScreen");
  auto* loading = screenObject->getComponent<GameLoadingScreen>();
  // The name is a valid one by the rule above, so the stored scroll mark alone decides between the
  // two clicks.
  auto* icon = world.createObject("Icon-MgBalloons-1")->addComponent<GameIconUI>();
  Object* grid = world.createObject("IconsGrid");
  (void)grid;
  SettingsStore::global().setInt(GameIconUI::SCROLLED_MENU_KEY, 0);
  icon->onPointerClick({});
  EXPECT_FALSE(loading->onTransition);
  SettingsStore::global().setInt(GameIconUI::SCROLLED_MENU_KEY, 1);
  icon->onPointerClick({});
  EXPECT_TRUE(loading->onTransition) << "a scrolled menu's icon opens its scene behind the loading screen";
}

TEST_F(NavTest, TheFourthHomeButtonPressShowsAnInterstitialAndResetsTheCount) {
  start();
  Admob::instance->ShowInterstitial();  // the first of the run passes whatever the spacing
  // Waits out the spacing after the first interstitial, so only the press count decides about the
  // next one.
  run(2);
  int before = shown();
  auto* home = world.createObject("scene-home-btn")->addComponent<HomeButtonScript>();
  std::vector<int> counts;
  for (int press = 1; press <= 5; ++press) {
    home->press();
    run(1.5);
    // The default of -1 tells a count that was never written from one that was reset to 0.
    counts.push_back(SettingsStore::global().getInt(HomeButtonScript::PLAYED_MINIGAMES_KEY, -1));
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));
  EXPECT_EQ(shown(), before + 1);
}

TEST_F(NavTest, TheBackKeyClosesTheServicesRootsGate) {
  // The gate must exist before start(), as the services look for it when they come up; the ASSERT
  // below checks that they found this one.
  Object* gateObject = world.createObject("gate");
  auto* gate = gateObject->addComponent<Model::ParentalControl>();
  int closed = 0;
  gate->addCloseCallback([&] { ++closed; });
  start();
  ASSERT_EQ(Model::MainModel::instance->parentalControl.get(), gate);
  gate->openUnlockPanel();
  Input::of(world)->injectKey("escape");
  // The injected key is read in the coming frames. The test never calls the gate itself, so a
  // close can only come through the key.
  run(0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(gateObject->activeSelf());
}

}  // namespace
}  // namespace vb::test
