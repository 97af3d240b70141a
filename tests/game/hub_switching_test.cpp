// The hub's switching rules: what each way of switching calls, reports, and
// does to the frame, the camera, the back button and the red strip.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/hub_fixture.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(HubFixture, StartInitializesTheMenuOnceWithoutAnEvent) {
  start();
  EXPECT_EQ(log, Lines{"init 0"});
  EXPECT_EQ(Game::game, 0);
  EXPECT_TRUE(minigameEvents().empty());
  EXPECT_FALSE(backButton->activeSelf());
  EXPECT_TRUE(ui->phoneCase->activeSelf());
  EXPECT_FALSE(ui->backPanel->activeSelf());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f);
  ASSERT_EQ(hub->gameControllers.size(), static_cast<std::size_t>(kSlots));
  // The hub keeps its controllers in the order of its children, so a slot index is also an index
  // into the fixture's controllers.
  EXPECT_EQ(hub->gameControllers[7].get(), controllers[7]);
}

// Direct switches from the menu: frame, back panel and camera per index.
struct FrameCase {
  int to;
  bool phoneCase;
  bool backPanel;
  float size;
};

// TEST_P needs a fixture with a parameter, so this adds one to the shared hub scene.
class HubFrameTest : public HubFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(HubFrameTest, SelectGameSetsFrameAndCamera) {
  const FrameCase& c = GetParam();
  start();
  // Drops the menu's "init 0", so that the log holds only the calls of the switch under test.
  log.clear();
  hub->selectGame(c.to);
  EXPECT_EQ(log, (Lines{"exit 0", "init " + std::to_string(c.to)}));
  EXPECT_EQ(ui->phoneCase->activeSelf(), c.phoneCase);
  EXPECT_EQ(ui->backPanel->activeSelf(), c.backPanel);
  EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
  EXPECT_TRUE(backButton->activeSelf());
  EXPECT_TRUE(redBanner->activeSelf());
  EXPECT_EQ(hub->actualGameController.get(), controllers[c.to]);
}

INSTANTIATE_TEST_SUITE_P(Indexes, HubFrameTest,
                         ::testing::Values(FrameCase{6, true, false, 6.22f},    // others leave all as it was
                                           FrameCase{31, false, true, 6.22f},   // back panel, size unchanged
                                           FrameCase{32, false, true, 9.6f},    // back panel, 9.6
                                           FrameCase{33, false, true, 9.2f},    // back panel, 9.2
                                           FrameCase{34, true, false, 6.22f}),  // the restaurant
                         [](const auto& info) { return "To" + std::to_string(info.param.to); });

TEST_F(HubFixture, BackToTheMenuRestoresFrameAndCamera) {
  start();
  // Slot 33 changes the frame, the back panel and the camera, so everything the menu has to
  // restore differs from its own state first.
  hub->selectGame(33);
  // Hidden by hand, so that a return to the menu that showed the strip would be noticed.
  redBanner->setActive(false);
  hub->selectGame(0);
  EXPECT_TRUE(ui->phoneCase->activeSelf());
  EXPECT_FALSE(ui->backPanel->activeSelf());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f);
  EXPECT_FALSE(backButton->activeSelf());
  EXPECT_FALSE(redBanner->activeSelf()) << "the strip is shown only for minigames";
}

// Leaving for the menu reports the whole seconds played, except for the untimed stages.
struct ReportCase {
  int from;
  float seconds;
  std::string expected;  // parameters of the "minigame" event; empty: no event
};

class HubReportTest : public HubFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(HubReportTest, LeavingForTheMenu) {
  const ReportCase& c = GetParam();
  start();
  // Time spent in the menu must not count. If the clock ran from the start of the scene, the
  // puzzle case would give 0.5 + 41.7 = 42.2 s and report 42 instead of 41.
  frames(0.5f);
  hub->selectGame(c.from);
  frames(c.seconds);
  hub->selectGame(0);
  // An empty string stands for no event at all, so it becomes an empty list and not a list with
  // one empty line.
  Lines expected = c.expected.empty() ? Lines{} : Lines{c.expected};
  EXPECT_EQ(minigameEvents(), expected);
}

INSTANTIATE_TEST_SUITE_P(Slots, HubReportTest,
                         ::testing::Values(ReportCase{6, 41.7f, R"({"name":"puzzle","time-puzzle":41})"},
                                           ReportCase{1, 0.4f, R"({"name":"phone","time-phone":0})"},
                                           ReportCase{34, 3.0f, R"({"name":"restaurant","time-restaurant":3})"},
                                           ReportCase{3, 5.0f, ""}, ReportCase{4, 5.0f, ""}, ReportCase{5, 5.0f, ""}),
                         [](const auto& info) { return "From" + std::to_string(info.param.from); });

// Slot 7 is entered at 10 s, slot 4 at 12.5 s and slot 8 at 13.5 s, and the menu at 15.5 s. Slot 8
// restarts the clock, so 2 s are reported; counted from slot 7's entry it would be 5.
TEST_F(HubFixture, SwitchingBetweenMinigamesSendsNothingAndRestartsTheClockUnlessUntimed) {
  start();
  hub->selectGame(6);
  frames(10);
  hub->selectGame(7);  // restarts playTime
  frames(2.5f);
  hub->selectGame(4);  // untimed: playTime stays at 7's entry
  frames(1);
  EXPECT_TRUE(minigameEvents().empty());
  hub->selectGame(8);
  frames(2);
  hub->selectGame(0);
  EXPECT_EQ(minigameEvents(), Lines{R"({"name":"bubble","time-bubble":2})"});
}

TEST_F(HubFixture, SelectingTheCurrentIndexChangesNothing) {
  start();
  hub->selectGame(6);
  log.clear();
  // Neither this size nor the hidden button is what a switch to slot 6 leaves behind, so a
  // repeated switch would show itself by overwriting them.
  camera->orthographicSize = 4;
  backButton->setActive(false);
  hub->selectGame(6);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FALSE(backButton->activeSelf());
}

TEST_F(HubFixture, IndexOutsideTheHubIsRefusedWithOneErrorLine) {
  start();
  std::vector<std::string> errors;
  auto previous = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  // The valid indexes are 0 to 34, so 35 is the first one past the end.
  hub->selectGame(35);
  hub->selectGame(-2);
  // The sink writes into a local vector by reference, so the earlier sink must be back before this
  // test returns.
  Log::setSink(previous);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(Game::game, 0);
  EXPECT_EQ(log, Lines{"init 0"});
}

// The checks at 3.2 s and 3.4 s close in on the 3.3 s delay from both sides.
TEST_F(HubFixture, DelayedSwitchCoversAndHidesTheStripFor3_3Seconds) {
  start();
  log.clear();
  redBanner->setActive(true);
  // The routine runs on the menu's controller, which the switch itself exits and deactivates. The
  // switch must still go through to slot 9 and show the strip again.
  controllers[0]->startRoutine(hub->selectGameDelay(9), "selectGameDelay");
  // No frame has run yet, so the cover and the hiding of the strip belong to the routine's first
  // step, before its wait.
  EXPECT_TRUE(screen->onTransition);
  EXPECT_FALSE(redBanner->activeSelf());
  frames(3.2f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(redBanner->activeSelf());
  frames(0.2f);
  EXPECT_EQ(log, (Lines{"exit 0", "init 9"}));
  EXPECT_TRUE(redBanner->activeSelf());
  EXPECT_EQ(Game::game, 9);
}

// Here the hub carries the routine itself, so the caller does not have to start one.
TEST_F(HubFixture, SelectGameWithNativeRunsTheDelayOnTheHub) {
  start();
  hub->selectGameWithNative(12);
  EXPECT_TRUE(hub->isRoutineRunning("selectGameDelay"));
  frames(3.4f);
  EXPECT_EQ(Game::game, 12);
}

TEST_F(HubFixture, FadedSwitchHappensAfter0_3SecondsAndHidesTheFade) {
  start();
  hub->selectGame(6);
  log.clear();
  hub->selectgameWhitFade(0);
  // While a short or faded switch waits, gameID holds its target; -1 means that none is waiting.
  // That value is what makes a second request be ignored.
  EXPECT_EQ(hub->gameID, 0);
  EXPECT_TRUE(screen->onTransition);
  frames(0.25f);
  EXPECT_TRUE(log.empty());
  hub->selectgameWhitFade(7);  // ignored: a switch is waiting
  // Brings the total to 0.35 s, just past the 0.3 s wait.
  frames(0.1f);
  EXPECT_EQ(log, (Lines{"exit 6", "init 0"}));
  EXPECT_EQ(hub->gameID, -1);
  EXPECT_FALSE(fade->activeSelf());
  // A further second shows that the request for 7 was dropped and not merely put off.
  frames(1);
  EXPECT_EQ(Game::game, 0);
}

TEST_F(HubFixture, ShortDelaySwitchAfter0_2Seconds) {
  start();
  // A request for the current index must leave gameID at -1, or it would block the request for 13
  // that follows.
  hub->selectGameWhitDelay(0);  // already current: ignored
  EXPECT_EQ(hub->gameID, -1);
  hub->selectGameWhitDelay(13);
  hub->selectGameWhitDelay(14);  // ignored
  // The checks fall at 0.15 s and 0.25 s, on either side of the 0.2 s delay.
  frames(0.15f);
  EXPECT_EQ(Game::game, 0);
  frames(0.1f);
  EXPECT_EQ(Game::game, 13);
  EXPECT_EQ(hub->gameID, -1);
  EXPECT_FALSE(screen->onTransition) << "no cover for the short delay";
}

// Completing slot 3 marks it finished and moves the hub to its nextController. The second call
// finds it finished already, so the log holds one exit and one init. No event is sent, because
// only leaving for the menu reports.
TEST_F(HubFixture, CompletionChainsToNextControllerOnce) {
  start();
  controllers[3]->nextController = controllers[4];
  hub->selectGame(3);
  log.clear();
  controllers[3]->completeState();
  controllers[3]->completeState();
  EXPECT_EQ(log, (Lines{"exit 3", "init 4"}));
  EXPECT_TRUE(controllers[3]->isFinish);
  EXPECT_FALSE(controllers[4]->isFinish) << "cleared before Init";
  EXPECT_TRUE(minigameEvents().empty());
}

TEST_F(HubFixture, CompletionWithoutNextControllerStaysAndUnknownControllersAreIgnored) {
  start();
  controllers[5]->nextController = {};  // whatever the catalogue's row chains it to
  hub->selectGame(5);
  log.clear();
  controllers[5]->completeState();
  EXPECT_TRUE(controllers[5]->isFinish);
  hub->selectGameController(controllers[5]);  // the current one
  Object* stranger = world.createObject("Stranger");
  // This recorder is not among the hub's controllers and has no log of its own. A wrongly accepted
  // switch would still show as "exit 5" in the log and as a changed Game::game.
  hub->selectGameController(stranger->addComponent<HubRecorder>());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Game::game, 5);
}

// The first press sets gameID to 0 and starts the 0.3 s wait. The second falls inside that wait
// and is ignored, so slot 6 exits once and the menu starts once.
TEST_F(HubFixture, BackKeyFadesToTheMenuOnceEvenWhenPressedTwice) {
  start();
  hub->selectGame(6);
  log.clear();
  input->injectKey("escape");
  // Two frames let the injected key arrive and be handled, yet stay well short of the switch.
  frames(2 * kFrame);
  EXPECT_FALSE(ui->block->activeSelf());
  EXPECT_FALSE(ui->panelInfo->activeSelf());
  EXPECT_EQ(hub->gameID, 0);
  input->injectKey("escape");
  frames(0.5f);
  EXPECT_EQ(log, (Lines{"exit 6", "init 0"}));
}

// The panels are hidden whatever slot is current, but in the menu there is nowhere to go back to,
// so neither a cover nor a switch starts.
TEST_F(HubFixture, BackKeyInTheMenuOnlyHidesThePanels) {
  start();
  log.clear();
  input->injectKey("escape");
  frames(0.5f);
  EXPECT_FALSE(ui->block->activeSelf());
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(screen->onTransition);
}

TEST_F(HubFixture, HooksRunAtTheirSteps) {
  Lines seen;
  start();
  frames(kFrame);
  // The hub installs the services' steps, the gate's among them, when it is created; replace them.
  Game::hooks.bannerBeforeSelect.set([&](int i) { seen.push_back("banner " + std::to_string(i)); });
  Game::hooks.musicBeforeSwitch.set([&](int i) { seen.push_back("music " + std::to_string(i)); });
  Game::hooks.closeParentalGate.set([&] { seen.push_back("gate"); });
  // The menu is already current, so this call stops early. The banner step runs before that check
  // and the music step after it, which is why only "banner 0" is recorded.
  hub->selectGame(0);
  hub->selectGame(3);
  input->injectKey("escape");
  // Two frames are enough for the Back key to close the gate but not for its faded switch, so no
  // second "banner 0" follows.
  frames(2 * kFrame);
  EXPECT_EQ(seen, (Lines{"banner 0", "banner 3", "music 3", "gate"}));
}

}  // namespace
}  // namespace vb::test
