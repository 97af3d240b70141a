#pragma once
// The parental gate: names three digits in words and lets the guarded action go
// on only after they are tapped in order on its keypad; also watches the keys
// for hidden seven-key codes.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/model/secret_action.h"

namespace vb {
class AudioSource;
class UIText;
}  // namespace vb

namespace vb::Model {

class ParentalControl : public Component {
  VB_COMPONENT(ParentalControl, Component)
 public:
  // Colour of an answered digit's word, and of every word after a reset.
  static constexpr const char* COLOR_SUCCESS = "#FFD83A";
  static constexpr const char* COLOR_RESET = "#FFFFFF";
  // Wrong taps allowed at each opening.
  static constexpr std::int16_t ATTEMPTS = 3;
  // Digits in the question.
  static constexpr std::int16_t QUESTION_DIGITS = 3;

  // The question's three number words.
  std::vector<Handle<UIText>> modalLockPassTexts;
  // The key click; the gate object's own source when not set.
  Handle<AudioSource> audioSource;

  // Run when the question is answered.
  Slot<> onUnlockControlCallback;
  // Run when the gate gives up or is closed.
  Slot<> onCloseControlCallback;
  // The digits 0 to 8, reshuffled at every opening; the question is the first three.
  std::vector<int> passBlockPanel = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Digits of the question tapped correctly in a row.
  std::int16_t indexNumberPass = 0;
  // Wrong taps left before the gate gives up.
  std::int16_t blockPanelAttemps = ATTEMPTS;
  // Every key tapped since the opening, each as key + 1.
  std::vector<int> pass;
  // Hidden codes, in registration order.
  std::vector<SecretAction> secretActions;
  // The keys so far are still the beginning of some hidden code.
  bool waitToSecretKey = false;

  // Shows the gate with a new question and full attempts.
  void openUnlockPanel();
  // One keypad key (its digit); nothing while the gate is hidden (answered, given up or closed).
  void pressKeyUnlockPanel(int key);
  // Runs the close callback; the caller hides the gate.
  void closeUnlockPanel();
  // Guards an adult's action: switches the shared touch dispatcher off (nothing beneath the gate
  // takes a touch), opens the gate, and switches the dispatcher back on when the gate is answered
  // (then runs `action`) or given up (then runs `onClosed`, which may be empty).
  void guard(std::function<void()> action, std::function<void()> onClosed = {});
  // Replace the single unlock and close callbacks.
  void addCompleteCallback(std::function<void()> cb) { onUnlockControlCallback.set(std::move(cb)); }
  void addCloseCallback(std::function<void()> cb) { onCloseControlCallback.set(std::move(cb)); }
  // Appends a hidden code.
  void addSecretAction(SecretAction action) { secretActions.push_back(std::move(action)); }
  // Writes the first three digits as number words, the first two followed by ",".
  void updateQuestionBlockModal(const std::vector<int>& digits);
  // 0 turns every word white; i > 0 turns word i - 1 yellow.
  void showSuccessPassBlockModal(std::int16_t index);

  void onCreate() override;
};

}  // namespace vb::Model
