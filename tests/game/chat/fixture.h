#pragma once
// The chat in the shared minigame world, entered the way the hub enters it.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/chat/game_controller_chat.h"
#include "game/minigames/chat/heart.h"
#include "game/minigames/chat/message.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class ChatTest : public MinigameWorld {
 protected:
  ChatTest() { chat = loadMinigameAs<GameControllerChat>("templates/minigames/chat.json"); }

  void SetUp() override {
    ASSERT_TRUE(chat) << "the chat template did not load";
    enter();
  }

  void press(const std::string& path) {
    auto* button = at(path).getComponent<UIButton>();
    ASSERT_TRUE(button) << path << " is not a button";
    ASSERT_TRUE(button->object().activeInHierarchy()) << path << " is not on screen";
    button->click();
  }
  // The emoji button of an id on the page that holds it (pages of four: 0 4 5 8 | 1 2 7 10 | 3 6 9 11).
  void send(int id) {
    static const int pageOf[12] = {0, 1, 1, 2, 0, 0, 2, 1, 0, 2, 1, 2};
    while (chat->nextCounter != pageOf[id]) chat->moveNextEmojis();
    press("Keyboard/Page" + std::to_string(pageOf[id]) + "/Emoji" + std::to_string(id));
  }

  // The bubbles, oldest first, without those waiting to be destroyed.
  std::vector<Object*> bubbles() const {
    std::vector<Object*> out;
    for (const auto& b : chat->WrapperMessages->children())
      if (!b->destroyRequested()) out.push_back(b.get());
    return out;
  }
  static bool isPrince(const Object* bubble) { return bubble->name() == "PrinceMessage"; }
  int kissesShown() const {
    int n = 0;
    for (const auto& k : chat->spriteRendererKisses) n += k->object().activeSelf() ? 1 : 0;
    return n;
  }
  bool flashShown() const { return chat->spriteRendererFlash->object().activeSelf(); }

  GameControllerChat* chat = nullptr;
};

}  // namespace vb::test
