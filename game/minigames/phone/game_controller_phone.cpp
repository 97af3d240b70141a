/*
 * Runs the toy phone as a loop of idle, ringing or dialling, talking and idle again.
 * WaitForPhoneCalling leads to ringing, and PhoneCall leads through PhoneAnswerDelay to
 * PhoneAnswer, which starts the voice and schedules PhoneCallend for its end. PhoneCallend returns
 * to the keypad and starts the next wait. The steps share the panels, the audio source and the
 * named timers, so a step that takes over must stop the timers that could interrupt it.
 */
#include "game/minigames/phone/game_controller_phone.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/helpers/tools.h"
#include "game/model/multilanguage_manager.h"

namespace vb {

// The strings given to invoke, such as "PhoneCallend", match the method names registered here, so
// a rename has to change both.
VB_REFLECT(GameControllerPhone) {
  r.field("display", &GameControllerPhone::display)
      .field("phonePanel", &GameControllerPhone::phonePanel)
      .field("callingPanel", &GameControllerPhone::callingPanel)
      .field("phone", &GameControllerPhone::phone)
      .field("spriteRendererCallBackground", &GameControllerPhone::spriteRendererCallBackground)
      .field("characters", &GameControllerPhone::characters)
      .field("backgroundColors", &GameControllerPhone::backgroundColors)
      .field("index", &GameControllerPhone::index)
      .field("buttonsCall", &GameControllerPhone::buttonsCall)
      .field("buttonsCalling", &GameControllerPhone::buttonsCalling)
      .field("voiceSound", &GameControllerPhone::voiceSound)
      .field("voiceSounds", &GameControllerPhone::voiceSounds)
      .field("delaySound", &GameControllerPhone::delaySound)
      .field("ringingSound", &GameControllerPhone::ringingSound)
      .method("pressNumberGamePhone", &GameControllerPhone::pressNumberGamePhone)
      .method("PhoneCall", &GameControllerPhone::PhoneCall)
      .method("PhoneAnswer", &GameControllerPhone::PhoneAnswer)
      .method("PhoneCallend", &GameControllerPhone::PhoneCallend)
      .method("selectCharacter", &GameControllerPhone::selectCharacter)
      .method("WaitForPhoneCalling", &GameControllerPhone::WaitForPhoneCalling)
      .method("PhoneAnswerDelay", &GameControllerPhone::PhoneAnswerDelay);
}

namespace {
constexpr float kRockDegrees = 1;
constexpr float kRockSeconds = 0.2f;
}  // namespace

void GameControllerPhone::onCreate() {
  // nextCaller advances before it reads, so the first caller is entry 1 of the shuffled order and
  // entry 0 comes third.
  counter = 0;
  orderPrincess = Tools::GenerateConsecutiveNumbers(0, static_cast<int>(SKINS.size()));
  Tools::ShuffleNumbers(orderPrincess, world().random());
  require(display, "display");
  require(phonePanel, "phonePanel");
  require(callingPanel, "callingPanel");
  require(phone, "phone");
  require(spriteRendererCallBackground, "spriteRendererCallBackground");
  require(characters, "characters");
  require(buttonsCall, "buttonsCall");
  require(buttonsCalling, "buttonsCalling");
  // A bad index is only logged here. selectCharacter then leaves the background colour as it is.
  if (index < 0 || index >= static_cast<int>(backgroundColors.size()))
    logError("index " + std::to_string(index) + " has no entry in backgroundColors (" +
             std::to_string(backgroundColors.size()) + " colours)");
}

void GameControllerPhone::show(const Handle<Object>& part, bool on) {
  if (Object* o = part.get()) o->setActive(on);
}

void GameControllerPhone::Init() {
  show(phonePanel, true);
  show(callingPanel, false);
  show(buttonsCall, false);
  show(buttonsCalling, false);
  showMinigame();
  // The scene's voiceSound stays in use when there is no manager, the language lies outside the
  // list or its entry is empty.
  if (const auto* manager = Model::MultilanguageManager::instance) {
    const int lang = manager->language();
    if (lang >= 0 && lang < static_cast<int>(voiceSounds.size()) && voiceSounds[static_cast<std::size_t>(lang)])
      voiceSound = voiceSounds[static_cast<std::size_t>(lang)];
  }
  displayNumberGamePhone.clear();
  if (UIText* text = display.get()) text->text.clear();
  restartRoutine(WaitForPhoneCalling(), "WaitForPhoneCalling");
}

void GameControllerPhone::Exit() {
  // PhoneCallend restarts the idle wait while the object is active, so the wait must be stopped
  // after this call. In the reverse order the phone could still ring after leaving.
  PhoneCallend();
  stopRoutine("WaitForPhoneCalling");
  cancelInvoke("PhoneCallend");
  stopRoutine("PhoneAnswerDelay");
  hideMinigame();
  stopRocking();
}

void GameControllerPhone::pressNumberGamePhone(const std::string& number) {
  displayNumberGamePhone += number;
  // Drops characters from the front: with "1234567890" on show, pressing 5 gives eleven
  // characters, and cutting one leaves "2345678905". A key text of several characters is cut the
  // same way.
  if (displayNumberGamePhone.size() > kDisplayLength)
    displayNumberGamePhone = displayNumberGamePhone.substr(displayNumberGamePhone.size() - kDisplayLength);
  if (UIText* text = display.get()) text->text = displayNumberGamePhone;
}

// The caller is shown before the background is checked, so a missing background or a bad index
// still leaves her visible.
void GameControllerPhone::selectCharacter(int i) {
  if (SkeletonAnimation* caller = characters.get()) caller->object().setActive(true);
  SpriteRenderer* background = spriteRendererCallBackground.get();
  if (!background) return;
  if (i < 0 || i >= static_cast<int>(backgroundColors.size())) return;  // reported when created
  background->color = backgroundColors[static_cast<std::size_t>(i)];
}

void GameControllerPhone::nextCaller() {
  if (orderPrincess.empty()) return;
  // Steps through the order and wraps: with three skins counter goes 0, 1, 2, 0, so no princess
  // repeats until the others have called.
  counter = counter + 1 >= static_cast<int>(SKINS.size()) ? 0 : counter + 1;
  SkeletonAnimation* caller = characters.get();
  if (!caller) return;
  caller->setSkin(SKINS[static_cast<std::size_t>(orderPrincess[static_cast<std::size_t>(counter)])]);
  caller->setAnimation(0, "idle", true);
}

// Swings the phone body and the controller's own object from -1 to 1 degree and back, 0.2 s each
// way, until stopRocking. An unset phone gives a null entry, which is skipped.
void GameControllerPhone::rock() {
  for (Transform* t : {phone ? &phone->transform() : nullptr, &transform()}) {
    if (!t) continue;
    t->setLocalEulerAngles({0, 0, -kRockDegrees});
    Tween::localRotateTo(*t, {0, 0, kRockDegrees}, kRockSeconds)
        .ease(Ease::InOutSine)
        .loops(kInfiniteLoops, LoopType::Yoyo);
  }
}

void GameControllerPhone::stopRocking() {
  for (Transform* t : {phone ? &phone->transform() : nullptr, &transform()}) {
    if (!t) continue;
    // The endless tween has to go before the angle is reset, or its next update would tilt the
    // object again.
    Tween::killTweensOf(*t);
    t->setLocalEulerAngles({0, 0, 0});
  }
}

bool GameControllerPhone::isRocking() const {
  return Tween::countTweensOf(transform()) > 0 || (phone && Tween::countTweensOf(phone->transform()) > 0);
}

// The caller is chosen as ringing starts and PhoneAnswer keeps her, so the princess seen while it
// rings is the one who talks.
Routine GameControllerPhone::WaitForPhoneCalling() {
  co_await wait(kSecondsToRing);
  show(phonePanel, false);
  show(callingPanel, true);
  selectCharacter(index);
  nextCaller();
  show(buttonsCall, false);
  show(buttonsCalling, true);
  playAudioClip(ringingSound);
  rock();
}

void GameControllerPhone::PhoneAnswer() {
  show(phonePanel, false);
  show(callingPanel, true);
  show(buttonsCall, true);
  show(buttonsCalling, false);
  selectCharacter(index);
  playAudioClip(voiceSound);
  // The call lasts as long as the clip on the audio source, or as voiceSound when there is no
  // source. With neither it is 0 and the call ends at once.
  const float length = audioSource ? audioSource->clipLength() : (voiceSound ? voiceSound->length() : 0);
  // Drops an end still pending from an earlier answer, which would otherwise cut this voice short.
  cancelInvoke("PhoneCallend");
  invoke("PhoneCallend", length);
  if (SkeletonAnimation* caller = characters.get()) caller->setAnimation(0, "talking", true);
  // Without this, a wait still counting down would bring up the ringing screen in the middle of
  // the talk.
  stopRoutine("WaitForPhoneCalling");
  stopRocking();
}

// The caller stays in "idle" while delaySound plays; PhoneAnswer switches her to "talking" when
// the delay is over.
void GameControllerPhone::PhoneCall() {
  show(phonePanel, false);
  show(callingPanel, true);
  show(buttonsCall, true);
  show(buttonsCalling, false);
  selectCharacter(index);
  playAudioClip(delaySound);
  nextCaller();
  stopRoutine("WaitForPhoneCalling");
  restartRoutine(PhoneAnswerDelay(), "PhoneAnswerDelay");
}

Routine GameControllerPhone::PhoneAnswerDelay() {
  co_await wait(delaySound ? delaySound->length() : 0);
  PhoneAnswer();
}

// Every way out of a call comes through here: hanging up, the end of the voice and Exit. It
// therefore clears up after ringing, connecting and talking alike, whichever was going on.
void GameControllerPhone::PhoneCallend() {
  stopRocking();
  show(callingPanel, false);
  show(buttonsCall, false);
  show(buttonsCalling, false);
  show(phonePanel, true);
  if (AudioSource* source = audioSource.get()) source->stop();
  // Hanging up while the call is still connecting must also drop the pending answer, or the voice
  // would start over the keypad.
  stopRoutine("PhoneAnswerDelay");
  // The next wait begins only while the object is shown.
  if (object().activeInHierarchy()) restartRoutine(WaitForPhoneCalling(), "WaitForPhoneCalling");
  // After an early hang-up the scheduled end is still pending and would close a later call.
  cancelInvoke("PhoneCallend");
}

}  // namespace vb
