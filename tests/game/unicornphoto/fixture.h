#pragma once
// The unicorn photo in the shared minigame world, entered the way the hub
// enters it. Photo tests add a software renderer, so that photos copy real pixels.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/minigames/unicornphoto/game_controller_unicorn.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class UnicornTest : public MinigameWorld {
 protected:
  UnicornTest() { unicorn = loadMinigameAs<GameControllerUnicorn>("templates/minigames/unicornphoto.json"); }

  void SetUp() override {
    ASSERT_TRUE(unicorn) << "the unicorn template did not load";
    enter();
    frames(2);
  }

  void press(const std::string& path) {
    auto* button = at(path).getComponent<UIButton>();
    ASSERT_TRUE(button) << path << " is not a button";
    ASSERT_TRUE(button->object().activeInHierarchy()) << path << " is not on screen";
    button->click();
  }
  // The shutter, then the frames until the picture is taken (0.3 s and the end of that frame).
  void shoot() {
    press("Panel/Camera");
    seconds(0.3f);
    frames(1);
  }

  bool previewShown() const { return unicorn->photoPreviewWrapper->activeSelf(); }
  std::string petState() const { return unicorn->petAnimator->currentState(0); }
  std::string petAnimation() const {
    auto* body = at("Pet/Unicorn").getComponent<SkeletonAnimation>();
    return body ? body->currentAnimation(0) : "";
  }
  AudioClipRef playing() const {
    AudioSource* source = unicorn->object().getComponent<AudioSource>();
    return source && source->isPlaying() ? source->clip : AudioClipRef{};
  }

  RenderSystem* render = nullptr;
  GameControllerUnicorn* unicorn = nullptr;
};

}  // namespace vb::test
