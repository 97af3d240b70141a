#pragma once
// The contract every minigame implements. The hub (Game) calls isNewState and
// Init when a minigame becomes current and Exit when it stops being current; a
// minigame that completes calls completeState, and the hub switches to its
// nextController.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;

class MinigameBaseController : public Component {
  VB_COMPONENT(MinigameBaseController, Component)
 public:
  // The completion callback: receives the controller to go to next (may be null).
  using CarwashStateCallback = std::function<void(MinigameBaseController*)>;

  // Installed by the hub before every Init.
  CarwashStateCallback onCompleteState;
  // The minigame's own UI panel; may be empty.
  Handle<Object> minigamePanel;
  // The source on the controller's own object; taken on first enable or first use.
  Handle<AudioSource> audioSource;
  // True once completion has been reported since the last isNewState.
  bool isFinish = false;
  // The minigame to switch to when this one completes; may be empty.
  Handle<MinigameBaseController> nextController;

  // The minigame becomes current: show, reset, start the opening.
  virtual void Init() = 0;
  // Play again from the start without leaving.
  virtual void Restart() = 0;
  // The minigame stops being current: hide, stop sequences and delayed calls, put things back.
  virtual void Exit() = 0;

  // Reports completion once per Init: calls onCompleteState(nextController) and sets isFinish.
  void completeState();
  // Clears isFinish.
  void isNewState();
  // Stores the completion callback.
  void setOnCompleteState(CarwashStateCallback callback);
  // Plays a one-shot clip on the controller's own source, cutting the previous one; its length in seconds.
  float playAudioClip(const AudioClipRef& clip);

 protected:
  void onEnable() override;
};

}  // namespace vb
