/*
 * Runs a keypad gate in front of an action. guard stores what to do on success and on giving up,
 * then openUnlockPanel shuffles the digits and resets all progress. Each tap goes through
 * pressKeyUnlockPanel, which checks it twice: against the hidden codes, using the whole history in
 * pass, and against the next digit of the question. The two checks meet in waitToSecretKey, which
 * can hold off giving up.
 */
#include "game/model/parental_control.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/text.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_strings.h"

namespace vb::Model {

VB_REFLECT(ParentalControl) {
  r.field("modalLockPassTexts", &ParentalControl::modalLockPassTexts)
      .field("audioSource", &ParentalControl::audioSource)
      .method("openUnlockPanel", &ParentalControl::openUnlockPanel)
      .method("pressKeyUnlockPanel", &ParentalControl::pressKeyUnlockPanel)
      .method("closeUnlockPanel", &ParentalControl::closeUnlockPanel);
}

void ParentalControl::onCreate() {
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
}

void ParentalControl::openUnlockPanel() {
  object().setActive(true);
  Tools::ShuffleNumbers(passBlockPanel);
  updateQuestionBlockModal(passBlockPanel);
  indexNumberPass = 0;
  blockPanelAttemps = ATTEMPTS;
  showSuccessPassBlockModal(0);
  pass.clear();
  waitToSecretKey = true;
}

void ParentalControl::guard(std::function<void()> action, std::function<void()> onClosed) {
  auto touchesBack = [] {
    if (TouchHandlerExtended* touch = TouchHandlerExtended::instance.get()) touch->active = true;
  };
  if (TouchHandlerExtended* touch = TouchHandlerExtended::instance.get()) touch->active = false;
  // Touches come back before the action runs, so the action may switch them off again itself.
  // Setting this callback replaces that of an earlier guard.
  addCompleteCallback([touchesBack, action = std::move(action)] {
    touchesBack();
    if (action) action();
  });
  addCloseCallback([touchesBack, onClosed = std::move(onClosed)] {
    touchesBack();
    if (onClosed) onClosed();
  });
  openUnlockPanel();
}

void ParentalControl::pressKeyUnlockPanel(int key) {
  // A hidden gate (answered, given up or closed) takes no keys: a late one must not run the
  // guarded action again.
  if (!object().activeSelf()) return;
  // Codes are compared in this key + 1 form: tapping 0 and then 4 gives 1, 5.
  pass.push_back(key + 1);

  if (waitToSecretKey) {
    waitToSecretKey = false;
    const SecretAction* match = nullptr;
    for (const auto& action : secretActions) {
      // std::equal reads as many entries from the code as pass holds, so a shorter code must be
      // skipped.
      if (pass.size() > action.secretCode.size()) continue;
      if (std::equal(pass.begin(), pass.end(), action.secretCode.begin())) {
        match = &action;
        break;
      }
    }
    if (match) {
      // Still a beginning of some code, so the next key is checked too. After one mismatch the
      // flag stays false until the gate is reopened.
      waitToSecretKey = true;
      if (pass.size() == SecretAction::SECRET_CODE_LENGTH) {
        waitToSecretKey = false;
        if (match->secretActionCallback) match->secretActionCallback();
      }
    }
  }

  if (indexNumberPass < QUESTION_DIGITS && indexNumberPass < static_cast<int>(passBlockPanel.size()) &&
      key == passBlockPanel[indexNumberPass]) {
    ++indexNumberPass;
    showSuccessPassBlockModal(indexNumberPass);
    if (indexNumberPass >= QUESTION_DIGITS) {
      onUnlockControlCallback();
      object().setActive(false);
      waitToSecretKey = false;
    }
  } else {
    // A wrong tap restarts the question but keeps its digits. For 4, 7, 2 the taps 4, 7, 5 bring
    // progress from 2 back to 0 and attempts from 3 to 2; correct taps do not restore attempts.
    indexNumberPass = 0;
    showSuccessPassBlockModal(0);
    --blockPanelAttemps;
    // A hidden code may need more wrong taps than the attempts allow, so the gate stays open while
    // the keys still match one, and the count may go below zero. It gives up on the first wrong
    // tap that ends the match.
    if (blockPanelAttemps <= 0 && !waitToSecretKey) {
      object().setActive(false);
      onCloseControlCallback();
    }
  }

  if (auto* source = audioSource.get()) source->play();
}

void ParentalControl::closeUnlockPanel() { onCloseControlCallback(); }

void ParentalControl::updateQuestionBlockModal(const std::vector<int>& digits) {
  auto* strings = MultilanguageStrings::instance;
  for (size_t i = 0; i < 3 && i < digits.size() && i < modalLockPassTexts.size(); ++i) {
    auto* text = modalLockPassTexts[i].get();
    if (!text) continue;
    // The digit itself is the position in the group, so 4 shows the fifth string.
    std::string word = strings ? strings->getText("numbers", digits[i]) : std::string{};
    text->text = i < 2 ? word + "," : word;
  }
}

void ParentalControl::showSuccessPassBlockModal(std::int16_t index) {
  if (index == 0) {
    Color white = Tools::hexToColor(COLOR_RESET);
    for (auto& t : modalLockPassTexts)
      if (auto* text = t.get()) text->color = white;
  } else if (index - 1 < static_cast<int>(modalLockPassTexts.size())) {
    if (auto* text = modalLockPassTexts[static_cast<size_t>(index - 1)].get())
      text->color = Tools::hexToColor(COLOR_SUCCESS);
  }
}

}  // namespace vb::Model
