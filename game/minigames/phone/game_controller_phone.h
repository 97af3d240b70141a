#pragma once
// A toy phone: a keypad whose display keeps the last ten characters typed, a
// call button, and an incoming call 8 s after the phone goes idle. A call shows
// one of three princesses talking on the call screen while her voice plays;
// the phone rocks while it rings. When the voice ends, or on hanging up, the
// keypad comes back and the wait starts again. It never completes.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class SkeletonAnimation;
class SpriteRenderer;
class UIText;

class GameControllerPhone : public MinigameBaseController {
  VB_COMPONENT(GameControllerPhone, MinigameBaseController)
 public:
  // Skins of the caller's skeleton, one per princess.
  const std::vector<std::string> SKINS{"mexican-princess", "usa-princess", "africa-princess"};
  // Characters the display keeps.
  static constexpr std::size_t kDisplayLength = 10;
  // Seconds of idle before the phone rings.
  static constexpr float kSecondsToRing = 8;

  // Shows the typed number.
  Handle<UIText> display;
  // The keypad screen.
  Handle<Object> phonePanel;
  // The call screen (caller and background).
  Handle<Object> callingPanel;
  // The phone body, rocked while ringing.
  Handle<Object> phone;
  // Background of the call screen.
  Handle<SpriteRenderer> spriteRendererCallBackground;
  // The caller: "idle" and "talking".
  Handle<SkeletonAnimation> characters;
  // Call-screen backgrounds.
  std::vector<Color> backgroundColors;
  // Which entry of backgroundColors the call screen uses.
  int index = 0;
  // Buttons shown during a call (hang up).
  Handle<Object> buttonsCall;
  // Buttons shown while the phone rings (answer).
  Handle<Object> buttonsCalling;
  // The caller's talk; replaced in Init by the entry of voiceSounds for the language, when there is one.
  AudioClipRef voiceSound;
  // The caller's talk by language index (0 English, 1 Spanish); may be empty.
  std::vector<AudioClipRef> voiceSounds;
  // The tone heard while an outgoing call connects.
  AudioClipRef delaySound;
  // The ring tone.
  AudioClipRef ringingSound;

  // The typed number, at most kDisplayLength characters.
  std::string displayNumberGamePhone;
  // A shuffled order of SKINS, made once when the controller is created.
  std::vector<int> orderPrincess;
  // Position in orderPrincess of the last caller.
  int counter = 0;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // A keypad key was pressed; the argument is the key's text.
  void pressNumberGamePhone(const std::string& number);
  // The child places a call.
  void PhoneCall();
  // The ringing phone is answered (also when an outgoing call connects).
  void PhoneAnswer();
  // Hang up (also the delayed call when the voice ends).
  void PhoneCallend();
  // Shows the caller on background colour i.
  void selectCharacter(int i);

  // Timed sequences, started and stopped by their names.
  // Waits 8 s, then the phone rings.
  Routine WaitForPhoneCalling();
  // Waits the length of delaySound, then answers.
  Routine PhoneAnswerDelay();

  // Whether the phone is rocking.
  bool isRocking() const;

 protected:
  void onCreate() override;

 private:
  void nextCaller();
  void rock();
  void stopRocking();
  void show(const Handle<Object>& part, bool on);
};

}  // namespace vb
