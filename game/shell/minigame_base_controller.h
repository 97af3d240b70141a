#pragma once
// The contract every minigame implements. The hub (Game) calls isNewState and
// Init when a minigame becomes current and Exit when it stops being current; a
// minigame that completes calls completeState, and the hub switches to its
// nextController.
//
// It also does the chores every minigame shares: showing and hiding its object,
// its panel and its own touch dispatcher together (show, hide), finding the
// scene parts it needs with one error format (require, requireComponent),
// restarting a named routine, and finding the shared screen elements.
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class GameUI;
class TouchHandler;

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
  // Catalogue index of the slot; set by the hub, -1 outside a hub.
  int catalogueIndex = -1;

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

  // The touch dispatcher on the controller's own object; nullptr when it has none.
  TouchHandler* touchHandler() const;
  // The shared screen elements: the hub's GameUI, else the first in the world; nullptr when none.
  GameUI* sharedScreen() const;

 protected:
  void onEnable() override;

  // Shows the object, then minigamePanel, then switches the own dispatcher on.
  void showMinigame();
  // Switches the own dispatcher off, cancels delayed calls, hides minigamePanel, then the object
  // (which ends the routines).
  void hideMinigame();

  // "GameControllerX 'Object': " for this controller's log lines.
  std::string logPrefix() const;
  void logError(std::string_view what) const;
  void logWarning(std::string_view what) const;

  // A scene part set in a field: the part, or nullptr after one error line naming the field.
  template <class T>
  T* require(const Handle<T>& part, const char* field) const {
    if (T* p = part.get()) return p;
    logError(std::string("needs '") + field + "' set in the scene");
    return nullptr;
  }
  // A component on the controller's own object: it, or nullptr after one error line naming its type.
  template <class T>
  T* requireComponent() const {
    if (T* c = object().getComponent<T>()) return c;
    logError("needs a " + T::staticType().name + " on its object");
    return nullptr;
  }

  // Stops every instance of a routine and starts it again.
  void restartRoutine(Routine routine, const std::string& name);
  // The same for a routine registered by name, with its arguments.
  void restartRoutine(const std::string& name, std::vector<Value> args = {});
};

}  // namespace vb
