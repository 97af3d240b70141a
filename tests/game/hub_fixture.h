/*
 * Builds a small hub world for each test and resets the hub's static state before and after it.
 * SetUp leaves the hub object inactive, so a test calls start() before it switches slots. Switches
 * then reach Init and Exit of the HubRecorder children, which append lines such as "init 6" to the
 * fixture's shared log, and a test compares the exact order of calls. Timed switches advance
 * through frames(), in fixed steps of 1/60 s.
 */
#pragma once
// A small hub scene for the hub tests: a main camera, the shared screen
// elements, a loading screen without art, and a hub whose 35 children carry a
// controller that writes down its Init and Exit calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/shell/game.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/game_ui.h"
#include "game/shell/minigame_base_controller.h"

namespace vb::test {

class HubRecorder : public MinigameBaseController {
  VB_COMPONENT(HubRecorder, MinigameBaseController)
 public:
  int index = 0;
  // Points at the fixture's log. It stays null for a recorder that a test adds outside the hub,
  // and such a recorder writes nothing.
  std::vector<std::string>* log = nullptr;
  void Init() override {
    object().setActive(true);
    if (log) log->push_back("init " + std::to_string(index));
  }
  void Restart() override {}
  void Exit() override {
    object().setActive(false);
    if (log) log->push_back("exit " + std::to_string(index));
  }
};

class HubFixture : public ::testing::Test {
 protected:
  static constexpr int kSlots = 35;
  static constexpr float kFrame = 1 / 60.0f;

  void SetUp() override {
    Game::resetStatics();
    Analytics::clearRecent();
    Screen::set(800, 600, 1);
    input = world.addSystem<Input>();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5;

    Object* uiObject = world.createObject("GameUI");
    ui = uiObject->addComponent<GameUI>();
    ui->phoneCase = world.createObject("PhoneCase");
    ui->backPanel = world.createObject("BackPanel");
    ui->block = world.createObject("Block");
    ui->panelInfo = world.createObject("PanelInfo");

    Object* screenObject = world.createObject("GameLoadingScreen");
    screen = screenObject->addComponent<GameLoadingScreen>();
    screen->startTime = 0.5f;
    screen->pauseTime = 1;
    screen->endTime = 0.5f;

    backButton = world.createObject("BackButton");
    redBanner = world.createObject("RedBanner");
    fade = world.createObject("Fade");

    Object* hubObject = world.createObject("Games");
    // The hub stays inactive while it is built, so that Game finds all its children and references
    // in place when start() enables it.
    hubObject->setActive(false);
    for (int i = 0; i < kSlots; ++i) {
      Object* child = world.createObject("Slot" + std::to_string(i), hubObject);
      // Slots start hidden, so an active slot object is one whose Init has run.
      child->setActive(false);
      auto* c = child->addComponent<HubRecorder>();
      c->index = i;
      c->log = &log;
      controllers.push_back(c);
    }
    hub = hubObject->addComponent<Game>();
    hub->gameUI = ui;
    hub->backButton = backButton;
    hub->redBanner = redBanner;
    hub->fade = fade;
  }
  void TearDown() override { Game::resetStatics(); }

  // Enables the hub: it collects its children and selects the menu.
  void start() { hub->object().setActive(true); }
  void frames(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a float quotient just under a whole number
    // does not lose one: 0.25 s gives 15 frames.
    int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // The "minigame" events sent so far, as their parameter objects in JSON.
  std::vector<std::string> minigameEvents() const;

  World world;
  Input* input = nullptr;
  Camera* camera = nullptr;
  GameUI* ui = nullptr;
  GameLoadingScreen* screen = nullptr;
  Object* backButton = nullptr;
  Object* redBanner = nullptr;
  Object* fade = nullptr;
  Game* hub = nullptr;
  std::vector<HubRecorder*> controllers;
  std::vector<std::string> log;
};

}  // namespace vb::test
