#include "game/shell/minigame_base_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(MinigameBaseController) {
  r.field("minigamePanel", &MinigameBaseController::minigamePanel)
      .field("nextController", &MinigameBaseController::nextController)
      .method("Init", &MinigameBaseController::Init)
      .method("Restart", &MinigameBaseController::Restart)
      .method("Exit", &MinigameBaseController::Exit)
      .method("completeState", &MinigameBaseController::completeState);
}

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
    Log::warning("'" + object().name() + "': playAudioClip without an audio source on the object");
    return clip ? clip->length() : 0;
  }
  source->clip = clip;
  source->play();
  return source->clipLength();
}

void MinigameBaseController::onEnable() {
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
}

}  // namespace vb
