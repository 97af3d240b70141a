/*
 * Builds a running world around one minigame and drives it frame by frame. Loading turns a
 * template into scene text, reads it into objects and hands the root to the world, which sets
 * `controller`; entering, leaving and path lookups depend on that pointer, so a load must come
 * first. Touch helpers turn world points into screen pixels through the camera, inject them into
 * the input system and run a frame so that the game reacts before the next call.
 */
#include "tests/support/minigame_world.h"

#include <stdexcept>

#include "engine/app/engine_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/vibrator.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_file.h"
#include "engine/tween/tween_system.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/catalogue.h"
#include "game/register.h"
#include "game/shell/game_ui.h"
#include "game/shell/minigame_base_controller.h"

namespace vb::test {

int catalogueSlot(const std::string& templatePath) {
  for (const CatalogueRow& r : Catalogue::global().rows())
    if (r.templatePath == templatePath) return r.index;
  ADD_FAILURE() << "no catalogue row is built from " << templatePath;
  return -1;
}

MinigameWorld::MinigameWorld() {
  registerEngineComponents();
  registerGameComponents();
  resetGameStatics();
  Screen::set(1280, 720, 1);
  Vibrator::global().setUseDevice(false);
  input = world.addSystem<Input>();
  world.addSystem<PhysicsSystem>();
  world.addSystem<TweenSystem>();
  audio = world.addSystem<AudioSystem>(AudioOutput::Loopback);
  Object* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition(Vec3{0, 0, -10});
  camera = cam->addComponent<Camera>();
  camera->orthographicSize = 6.22f;
  Object* ui = world.createObject("GameUI");
  screen = ui->addComponent<GameUI>();
  screen->phoneCase = world.createObject("PhoneCase", ui);
  Object* panel = world.createObject("BackPanel", ui);
  panel->setActive(false);
  screen->backPanel = panel;
  TouchHandlerExtended::Init();
}

// This body runs before the members are destroyed, so the statics are reset while the world still
// exists.
MinigameWorld::~MinigameWorld() { resetGameStatics(); }

MinigameBaseController* MinigameWorld::loadMinigame(const std::string& templatePath) {
  const CatalogueRow* row = nullptr;
  // The loop does not stop at a match, so the last row naming the template wins, while
  // catalogueSlot returns the first.
  for (const CatalogueRow& r : Catalogue::global().rows())
    if (r.templatePath == templatePath) row = &r;
  CatalogueRow alone;
  alone.templatePath = templatePath;
  MinigameBaseController* c = loadSlotText(templatePath, (row ? *row : alone).slotSceneText());
  if (c && row) c->catalogueIndex = row->index;
  return c;
}

MinigameBaseController* MinigameWorld::loadSlotText(const std::string& name, const std::string& text) {
  LoadReport report;
  auto roots = readSceneText(world, name, text, report);
  // Errors with a single root fail the test but still give a controller to work with; any other
  // number of roots gives nullptr.
  if (roots.size() != 1 || report.errors > 0) {
    ADD_FAILURE() << name << " does not build cleanly: " << ::testing::PrintToString(log.lines);
    if (roots.size() != 1) return nullptr;
  }
  Object* root = world.adopt(std::move(roots.front()), nullptr, world.activeSceneId());
  controller = root->getComponent<MinigameBaseController>();
  if (!controller) ADD_FAILURE() << name << " has no minigame controller at its root";
  return controller;
}

void MinigameWorld::enter() {
  // A failed assertion returns from this function only; the calling test carries on.
  ASSERT_TRUE(controller);
  controller->isNewState();
  controller->Init();
}

void MinigameWorld::leave() {
  ASSERT_TRUE(controller);
  controller->Exit();
}

void MinigameWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world.runFrame(kFrame);
}

// Rounds to the nearest frame, since the division can land just below a whole number: 0.5 s gives
// 30 frames, 0.005 s gives none.
void MinigameWorld::seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

Vec2 MinigameWorld::pixels(Vec2 at) const {
  // With 720 pixels over 2 * 6.22 units, a unit is about 57.9 pixels: (1, 0) maps to about (697.9,
  // 360).
  Vec3 p = camera->worldToScreen(Vec3{at.x, at.y, 0});
  return {p.x, p.y};
}

void MinigameWorld::down(Vec2 at, long long finger) {
  input->injectDown(finger, pixels(at));
  frames(1);
}

void MinigameWorld::move(Vec2 at, long long finger) {
  input->injectMove(finger, pixels(at));
  frames(1);
}

void MinigameWorld::up(Vec2 at, long long finger) {
  input->injectUp(finger, pixels(at));
  frames(1);
}

void MinigameWorld::tap(Vec2 at, long long finger) {
  down(at, finger);
  up(at, finger);
}

void MinigameWorld::drag(Vec2 from, Vec2 to, int steps, long long finger) {
  down(from, finger);
  // The last move lands exactly on `to`. Four steps from x 0 to 4 visit 1, 2, 3 and 4, and the
  // whole drag takes steps + 2 frames.
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps), finger);
  up(to, finger);
}

// Unlike the touch helpers, this runs no frame.
void MinigameWorld::tilt(Vec3 g) { input->injectTilt(g); }

Object& MinigameWorld::at(const std::string& path) const {
  Object* o = controller ? controller->object().find(path) : nullptr;
  // A reference cannot be null, so a missing object, or no loaded minigame, throws; the test
  // framework reports that as a failure.
  if (!o) throw std::runtime_error("no object '" + path + "' under the minigame's root");
  return *o;
}

Vec2 MinigameWorld::pointOf(const std::string& path) const { return at(path).transform().position().xy(); }

}  // namespace vb::test
