#pragma once
// The bone toss: the child throws bones at rows of items that hang at the top
// (the pieces are SpawnFilas, ElementoAleatorioSprite, FallBubble, SpawnHuesos
// and LanzarHueso). The controller starts and clears the rows, hears every
// item's hit, and makes the princess react: surprised by a bomb, in awe of the
// special item, happy (hearts, bling or a laugh) at any other. Left alone for
// 8 s she falls asleep and snores; a tap makes her laugh. No completion.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class ElementoAleatorioSprite;
class SkeletonAnimation;
class SpawnFilas;
class SpawnHuesos;

class GameControllerBubble : public MinigameBaseController {
  VB_COMPONENT(GameControllerBubble, MinigameBaseController)
 public:
  // Seconds alone before she sleeps.
  static constexpr float kSleepAfter = 8;
  // Index of the child that carries the row spawner.
  static constexpr std::size_t kSpawnerChild = 4;

  // "idle", "saying-hi", "sleeping", "surprised", "awesomed", "hearths", "bling", "leafing".
  Handle<SkeletonAnimation> Princess;
  // A looping snore that plays while its object is shown.
  Handle<AudioSource> audioSourceSnore;
  AudioClipRef audioClipLaugh;
  AudioClipRef audioClipCloseEyePrincess;
  AudioClipRef audioClipEyeHearths;
  AudioClipRef audioClipOhPrincess;

  Handle<SpawnFilas> spawnFilas;
  // The items of the rows, as last wired.
  std::vector<Handle<ElementoAleatorioSprite>> elementoAleatorio;
  // Type of the last hit (0 bomb, 1 special, 2 other).
  int tipeOfBall = -1;
  // The happy animations, in this order.
  std::vector<std::string> animations{"hearths", "bling", "leafing"};
  // The laugh is playing.
  bool isLeafing = false;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // The items' hit callback.
  void playAnimation(int id);
  // Tapping the princess.
  void touchPrincess();
  // Wires every item of every row to playAnimation.
  void setBallCallBacks();

  Routine playAnimationPrincess();
  Routine leafingPrincess();
  Routine initGame();
  Routine sleepingPrincess();

 protected:
  void onCreate() override;

 private:
  void setPrincess(const char* animation, bool loop);
  void setPrincess(const std::string& animation, bool loop) { setPrincess(animation.c_str(), loop); }
  void showSnore(bool on);
  // Stops the sleep timer, wakes her and starts the timer again.
  void restartSleep();
  Handle<SpawnHuesos> bones_;
  Handle<Object> basura_;
};

}  // namespace vb
