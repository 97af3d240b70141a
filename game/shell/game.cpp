/*
 * Runs the hub that keeps one minigame current among its child slots. At creation it sets up the
 * shared services and, if the scene gave it no children, builds them from the catalogue; on first
 * enable it collects one controller per child and enters the menu. Switches go through selectGame,
 * whether asked for directly, after a routine's wait or by a controller's completion callback.
 * Child position, place in gameControllers and catalogue index must stay the same number, because
 * the lookups rely on it. While gameID holds a waiting target, further faded or delayed requests
 * are dropped.
 */
#include "game/shell/game.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/render/camera.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_file.h"
#include "game/model/catalogue.h"
#include "game/model/game_data.h"
#include "game/model/main_model.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/game_ui.h"
#include "game/shell/minigame_base_controller.h"
#include "game/shell/navigation/navigation_services.h"

namespace vb {

int Game::game = -1;
float Game::playTime = 0;
bool Game::isFirstOnAds = true;
int Game::startMinigame = -1;
Game::Hooks Game::hooks;

namespace {
constexpr float kCoverPause = 3.3f;  // seconds under the loading screen before a menu switch
constexpr float kFadePause = 0.3f;   // seconds between starting the fade and switching
constexpr float kShortDelay = 0.2f;  // seconds of selectGameWhitDelay

void show(const Handle<Object>& o, bool visible) {
  if (Object* obj = o.get()) obj->setActive(visible);
}
}  // namespace

VB_REFLECT(Game) {
  r.field("fade", &Game::fade)
      .field("backButton", &Game::backButton)
      .field("gameUI", &Game::gameUI)
      .field("MusicMG", &Game::MusicMG)
      .field("redBanner", &Game::redBanner)
      .method("selectGame", &Game::selectGame)
      .method("selectGameDelay", &Game::selectGameDelay)
      .method("selectGameWithNative", &Game::selectGameWithNative)
      .method("selectgameWhitFade", &Game::selectgameWhitFade)
      .method("selectGameWhitDelay", &Game::selectGameWhitDelay)
      .method("startSelectGameDelay", &Game::startSelectGameDelay)
      .method("starFade", &Game::starFade)
      .method("starDelay", &Game::starDelay);
}

void Game::resetStatics() {
  game = -1;
  playTime = 0;
  isFirstOnAds = true;
  startMinigame = -1;
  hooks = Hooks{};
}

void Game::onCreate() {
  // The services root comes first: the texts and the shared touch dispatcher it starts are used by
  // the menu's own start steps (it starts before them, see MainModel::executionOrder).
  world().createObject("model")->addComponent<Model::MainModel>();
  NavigationServices::install(*this);
  // Children placed in the scene replace the table: with even one present, no slot is built.
  if (object().childCount() == 0) buildSlots();
  // The static handle comes first because a screen kept from an earlier scene may still be alive;
  // the search helps when the hub is created before the screen has registered itself.
  loadingScreen = GameLoadingScreen::myGameLoadingScreen;
  if (!loadingScreen) loadingScreen = world().findFirstOfType<GameLoadingScreen>(true);
  if (!loadingScreen) Log::warning("Game '" + object().name() + "': no GameLoadingScreen in the scene");
}

void Game::onEnable() {
  // Enabling the hub again keeps the current minigame.
  if (collected_) return;
  collected_ = true;
  collectControllers();
  game = -1;  // a hub of an earlier main scene (before a minigame scene of its own) left its index
  // With game at -1 the menu passes selectGame's same-index test, and reportLeaving returns at
  // once because nothing was entered yet.
  selectGame(kMenuIndex);
  // The exchange clears startMinigame before the switch, so a later hub in the same run opens in
  // the menu.
  if (startMinigame >= 0) selectGame(std::exchange(startMinigame, -1));
}

void Game::buildSlots() {
  for (const CatalogueRow& row : Catalogue::global().rows()) {
    std::string where = std::string(Catalogue::FILE) + " row " + std::to_string(row.index);
    LoadReport report;
    auto roots = readSceneText(world(), where, row.slotSceneText(), report);
    if (roots.size() != 1) {
      // The slot keeps its place, so the indexes after it stay right.
      Log::error(where + ": template '" + row.templatePath + "' gave no slot; it stays empty");
      world().createObject("Slot" + std::to_string(row.index), &object())->setActive(false);
      continue;
    }
    world().adopt(std::move(roots.front()), &object(), object().sceneId());
  }
}

void Game::collectControllers() {
  gameControllers.clear();
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    Object* child = object().child(i);
    auto* controller = child->getComponent<MinigameBaseController>();
    if (!controller)
      Log::error("Game '" + object().name() + "': child " + std::to_string(i) + " '" + child->name() +
                 "' has no minigame controller");
    else
      controller->catalogueIndex = static_cast<int>(i);
    // A child without a controller still adds an empty handle. If child 5 were skipped, child 6
    // would answer to index 5; as it is, selectGame refuses index 5 and the rest stay right.
    gameControllers.emplace_back(controller);
  }
  // The catalogue's "next" chains a completing minigame to its next slot, unless the scene set one.
  for (std::size_t i = 0; i < gameControllers.size(); ++i) {
    MinigameBaseController* controller = gameControllers[i].get();
    const CatalogueRow* row = Catalogue::global().row(static_cast<int>(i));
    // Linking needs the finished list, since next may point forward: row 1 with next 2 needs the
    // handle at 2. A negative next means no link, and one past the last child is skipped.
    if (!controller || !row || row->next < 0 || controller->nextController) continue;
    if (row->next < static_cast<int>(gameControllers.size())) controller->nextController = gameControllers[row->next];
  }
}

// Order matters here. Play time is reported while game and playTime still describe the minigame
// being left, the old controller exits before the new one starts, and frame and camera come last
// so that the row's values replace what Init may have set. The banner hook also runs for a
// repeated or refused index, the music hooks just for a real switch.
void Game::selectGame(int index) {
  hooks.bannerBeforeSelect(index);
  if (index == game) return;
  if (index < 0 || index >= static_cast<int>(gameControllers.size()) || !gameControllers[index]) {
    Log::error("Game '" + object().name() + "': no minigame at index " + std::to_string(index) + " (" +
               std::to_string(gameControllers.size()) + " children)");
    return;
  }
  hooks.musicBeforeSwitch(index);
  show(backButton, index != kMenuIndex);
  if (index == kMenuIndex) reportLeaving(game);
  const CatalogueRow* row = Catalogue::global().row(index);
  if (row && row->cameraSizeOnEnter > 0) {
    if (Camera* camera = Camera::main()) camera->orthographicSize = row->cameraSizeOnEnter;
  }
  // Set before Exit and Init, so code that reads it there sees the new index, and a nested request
  // for the same index returns early.
  game = index;
  if (MinigameBaseController* previous = actualGameController.get()) previous->Exit();
  MinigameBaseController* next = gameControllers[index].get();
  actualGameController = next;
  // Installed before Init, so a completion raised that early can already reach the hub.
  next->setOnCompleteState([this](MinigameBaseController* c) { selectGameController(c); });
  next->isNewState();
  next->Init();
  if (Catalogue::global().isTimed(index)) playTime = static_cast<float>(world().time().time);
  hooks.musicAfterInit(index);
  if (index != kMenuIndex) show(redBanner, true);
  setFrameAndCamera(index);
}

// Reached on a return to the menu, so going straight from one minigame to another sends no event.
// Seconds are cut, not rounded: entering at 100.0 and leaving at 162.7 gives 62, sent for index 1
// as name "phone" and "time-phone" 62.
void Game::reportLeaving(int previous) {
  if (previous < 0 || !Catalogue::global().isTimed(previous) || !actualGameController) return;
  std::string name = GameData::appName(previous);
  int seconds = static_cast<int>(static_cast<float>(world().time().time) - playTime);
  Analytics::customEvent("minigame", {{"name", name}, {"time-" + name, seconds}});
}

// Keep leaves both frame parts as they are; Phone and Panel each show one and hide the other. A
// camera size of 0 or less leaves the camera alone.
void Game::setFrameAndCamera(int index) {
  const CatalogueRow* row = Catalogue::global().row(index);
  if (!row) return;
  if (GameUI* ui = gameUI.get(); ui && row->frame != SlotFrame::Keep) {
    show(ui->phoneCase, row->frame == SlotFrame::Phone);
    show(ui->backPanel, row->frame == SlotFrame::Panel);
  }
  if (row->cameraSize > 0) {
    if (Camera* camera = Camera::main()) camera->orthographicSize = row->cameraSize;
  }
}

// gameID stays untouched during this pause, so a faded or delayed request is still accepted, and
// its stopAllRoutines cancels this switch.
Routine Game::selectGameDelay(int index) {
  if (GameLoadingScreen* screen = loadingScreen.get()) screen->doSimpleTransition();
  hooks.adsBeforeDelay(index);
  show(redBanner, false);
  co_await wait(kCoverPause);
  show(redBanner, true);
  selectGame(index);
}

void Game::selectGameWithNative(int index) { startRoutine(selectGameDelay(index), "selectGameDelay"); }

void Game::startSelectGameDelay(int index) { selectGameWithNative(index); }

void Game::selectgameWhitFade(int index) {
  if (index == game || gameID != -1) return;
  stopAllRoutines();
  gameID = index;
  startRoutine(starFade(), "starFade");
}

void Game::selectGameWhitDelay(int index) {
  if (index == game || gameID != -1) return;
  stopAllRoutines();
  gameID = index;
  startRoutine(starDelay(), "starDelay");
}

Routine Game::starFade() {
  if (GameLoadingScreen* screen = loadingScreen.get()) screen->doSimpleTransition();
  co_await wait(kFadePause);
  // Copied because gameID is reset before the music hook needs the target. The reset waits until
  // selectGame returns, so faded or delayed requests made during the switch are ignored.
  int target = gameID;
  selectGame(target);
  gameID = -1;
  show(fade, false);
  hooks.musicAfterFade(target);
}

Routine Game::starDelay() {
  co_await wait(kShortDelay);
  selectGame(gameID);
  gameID = -1;
}

// Finds the index by the controller's position in the list. Null, an unlisted controller or the
// current one causes no switch.
void Game::selectGameController(MinigameBaseController* gameController) {
  if (!gameController) return;
  for (std::size_t i = 0; i < gameControllers.size(); ++i) {
    if (gameControllers[i].get() != gameController) continue;
    if (static_cast<int>(i) != game) selectGame(static_cast<int>(i));
    return;
  }
}

void Game::onUpdate() {
  Input* input = Input::of(world());
  if (!input || !input->getKeyDown("escape")) return;
  hooks.closeParentalGate();
  if (GameUI* ui = gameUI.get()) {
    show(ui->block, false);
    show(ui->panelInfo, false);
  }
  // selectgameWhitFade drops the request when the menu is current or a switch is waiting, so
  // repeated presses start one fade.
  if (gameID != kMenuIndex) selectgameWhitFade(kMenuIndex);
}

}  // namespace vb
