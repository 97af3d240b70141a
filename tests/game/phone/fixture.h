#pragma once
// The toy phone in the shared minigame world, entered the way the hub enters it.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/minigames/phone/game_controller_phone.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class PhoneTest : public MinigameWorld {
 protected:
  PhoneTest() { phone = loadMinigameAs<GameControllerPhone>("templates/minigames/phone.json"); }

  void SetUp() override {
    ASSERT_TRUE(phone) << "the phone template did not load";
    enter();
  }

  // Presses a button of the template by its path under the root, as a finger would.
  void press(const std::string& path) {
    auto* button = at(path).getComponent<UIButton>();
    ASSERT_TRUE(button) << path << " is not a button";
    ASSERT_TRUE(button->object().activeInHierarchy()) << path << " is not on screen";
    button->click();
  }
  void key(const std::string& name) { press("PhoneCanvas/PhonePanel/Key" + name); }

  bool keypadShown() const { return phone->phonePanel->activeSelf(); }
  bool callShown() const { return phone->callingPanel->activeSelf(); }
  bool answerShown() const { return phone->buttonsCalling->activeSelf(); }
  bool hangUpShown() const { return phone->buttonsCall->activeSelf(); }
  std::string shownNumber() const { return phone->display->text; }
  std::string callerSkin() const {
    auto skin = phone->characters->currentSkin();
    return skin ? skin->name() : "";
  }
  std::string callerAnimation() const { return phone->characters->currentAnimation(0); }
  // The clip on the controller's own source, if it is playing.
  AudioClipRef playing() const {
    AudioSource* source = phone->object().getComponent<AudioSource>();
    return source && source->isPlaying() ? source->clip : AudioClipRef{};
  }
  float phoneAngle() const { return phone->phone->transform().localEulerAngles().z; }
  float ownAngle() const { return phone->transform().localEulerAngles().z; }

  GameControllerPhone* phone = nullptr;
};

}  // namespace vb::test
