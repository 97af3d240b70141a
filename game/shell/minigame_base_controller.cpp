/*
 * Gives minigame controllers their shared plumbing: a completion report that goes out once until
 * isNewState reopens it, one-shot sounds, the object, panel and touch dispatcher shown and hidden
 * together, and routines restarted by name. The audio source is looked up on enable or on first
 * use and then kept in its handle.
 */
#include "game/shell/minigame_base_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(MinigameBaseController) {
  r.field("minigamePanel", &MinigameBaseController::minigamePanel)
      .field("nextController", &MinigameBaseController::nextController)
      .method("Init", &MinigameBaseController::Init)
      .method("Restart", &MinigameBaseController::Restart)
      .method("Exit", &MinigameBaseController::Exit)
      .method("completeState", &MinigameBaseController::completeState);
}

// Without a callback the call does nothing and isFinish stays false, so completion can still be
// reported after one is installed.
void MinigameBaseController::completeState() {
  if (!onCompleteState || isFinish) return;
  onCompleteState(nextController.get());
  isFinish = true;
}

void MinigameBaseController::isNewState() { isFinish = false; }

void MinigameBaseController::setOnCompleteState(CarwashStateCallback callback) {
  onCompleteState = std::move(callback);
}

float MinigameBaseController::playAudioClip(const AudioClipRef& clip) {
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
  AudioSource* source = audioSource.get();
  if (!source) {
    logWarning("playAudioClip without an audio source on the object");
    // The clip's length is still returned, so a caller that waits by it keeps its timing without
    // sound; it is 0 when the clip is empty too.
    return clip ? clip->length() : 0;
  }
  source->clip = clip;
  source->play();
  return source->clipLength();
}

void MinigameBaseController::onEnable() {
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
}

TouchHandler* MinigameBaseController::touchHandler() const { return object().getComponent<TouchHandler>(); }

GameUI* MinigameBaseController::sharedScreen() const {
  if (Object* parent = object().parent())
    if (Game* hub = parent->getComponent<Game>(); hub && hub->gameUI) return hub->gameUI.get();
  return world().findFirstOfType<GameUI>(true);
}

void MinigameBaseController::showMinigame() {
  object().setActive(true);
  if (Object* panel = minigamePanel.get()) panel->setActive(true);
  if (TouchHandler* handler = touchHandler()) handler->SetActive(true);
}

void MinigameBaseController::hideMinigame() {
  // Touches stop first and the object is hidden last, the reverse of showMinigame, so that no
  // touch is dispatched to a half-hidden minigame.
  if (TouchHandler* handler = touchHandler()) handler->SetActive(false);
  cancelInvoke();
  if (Object* panel = minigamePanel.get()) panel->setActive(false);
  object().setActive(false);
}

std::string MinigameBaseController::logPrefix() const { return type().name + " '" + object().name() + "': "; }

void MinigameBaseController::logError(std::string_view what) const { Log::error(logPrefix() + std::string(what)); }

void MinigameBaseController::logWarning(std::string_view what) const { Log::warning(logPrefix() + std::string(what)); }

void MinigameBaseController::restartRoutine(Routine routine, const std::string& name) {
  // Stopping first leaves one instance under the name; starting alone could let two run together.
  stopRoutine(name);
  startRoutine(std::move(routine), name);
}

void MinigameBaseController::restartRoutine(const std::string& name, std::vector<Value> args) {
  stopRoutine(name);
  startRoutine(name, std::move(args));
}

}  // namespace vb
