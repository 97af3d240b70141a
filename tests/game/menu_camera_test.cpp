// The menu puts the camera back where it stood when the menu was made, even
// when the hub's first Init comes before the menu's object was ever shown.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/model/main_model.h"
#include "game/shell/game.h"
#include "game/shell/menu/game_controller_main.h"

namespace vb::test {
namespace {

TEST(MenuCamera, EveryVisitPutsTheCameraAtItsStartPlaneAtDepthFifteen) {
  Game::resetStatics();
  GameControllerMain::resetStatics();
  Model::MainModel::instance = nullptr;
  Screen::set(800, 600, 1);
  World world;
  Object* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({2, 1, -10});
  cam->addComponent<Camera>();

  Object* hubObject = world.createObject("Games");
  hubObject->setActive(false);
  Object* menuObject = world.createObject("MainMenu", hubObject);
  menuObject->setActive(false);
  auto* menu = menuObject->addComponent<GameControllerMain>();
  hubObject->addComponent<Game>();
  hubObject->setActive(true);  // collects its children and selects the menu

  ASSERT_EQ(Game::game, 0);
  EXPECT_TRUE(menuObject->activeSelf());
  Vec3 p = cam->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, -15);

  // A minigame moved the camera; coming back puts it at the start again.
  cam->transform().setPosition({6, -3, -10});
  menu->Exit();
  menu->Init();
  p = cam->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, -15);
  Game::resetStatics();
  GameControllerMain::resetStatics();
  Model::MainModel::instance = nullptr;
}

}  // namespace
}  // namespace vb::test
