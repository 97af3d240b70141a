#pragma once
// The balloon minigame: drifting balloons keep coming from the right; the child
// pops them; items fall; a bucket glides left and right under them; every fifth
// caught item fills the gauge and releases a power that pops every balloon on
// screen, oldest first. It never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class BalloonItem;
class BalloonSpecial;
class ParticleSystem;

class GameControllerBalloons : public MinigameBaseController {
  VB_COMPONENT(GameControllerBalloons, MinigameBaseController)
 public:
  // The hub's phone frame; hidden while this minigame runs.
  Handle<Object> phoneCase;
  // The drifting balloon template.
  Handle<BalloonSpecial> balloonModel;
  // Holds every live drifting balloon, oldest first.
  Handle<Object> parentDestructible;
  // Where balloons are born (right of the screen).
  Handle<Object> originBalloonGenerator;
  // Moved to each popped balloon and played.
  Handle<ParticleSystem> particleSystemBalloons;
  // Played when an item is caught.
  Handle<ParticleSystem> particleSystemBox;
  // Played when the power fires.
  Handle<ParticleSystem> particleSystemPower;
  // Pop and catch sounds, through the controller's own source, and the power's sound.
  AudioClipRef audioClipBurst;
  AudioClipRef audioClipCoinBox;
  AudioClipRef audioClipPower;
  // The power's own source, so that the pops it sets off do not cut its sound; when not set,
  // the power plays as a one-shot over the controller's source.
  Handle<AudioSource> audioSourcePower;
  // The item templates a balloon may carry.
  std::vector<Handle<BalloonItem>> balloonItemsModels;
  // The catcher gliding left and right; holds an object named "Box".
  Handle<Object> bucket;
  // The gauge: its y scale shows the catches towards the power.
  Handle<Object> boxFillIndicator;

  // The world point at the screen's bottom-left corner, taken by Init.
  Vec3 minScreenPosition;
  // The last item made.
  Handle<BalloonItem> ballonItem;
  // Catches towards the power.
  int itemCounter = 0;
  // Item types by template index: a permutation made by Init, kept for the run.
  static std::vector<int> randomItemOrder;
  // Index of the last item template used; goes on from one visit to the next.
  static int itemIndex;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Endless: a balloon every 0.2 to 1 s, one in three carrying an item.
  Routine dropBalloons();
  // Pops every balloon on screen, one every 0.1 s, then balloons come again.
  Routine specialPower();

  // A balloon popped: the pop effect there and its sound.
  void burstBalloon(int index, Vec2 position);
  // An item fell into the box: the catch effect and sound, the gauge, and every fifth the power.
  void catchItem(int type, Vec2 position);

  // The statics back to their start values (tests).
  static void resetStatics();

 private:
  void playPowerSound();
  void spawnBalloon();
  void glideBucket();
  void removeItems();
  // Every item this controller made that may still exist; dropped ones live at the scene root.
  std::vector<Handle<BalloonItem>> items_;
};

}  // namespace vb
