#pragma once
// A glass of milkshake made of small liquid drops. The device's tilt is the 2D
// gravity, so the drops slosh and spill over the rim; spilled drops fall into
// the zone around the glass and are counted. More than 90 spilled and a happy
// sound plays and the glass is filled again. A shaking hand grows in after 5
// seconds without a spill. No touches; the minigame never completes.
#include <vector>

#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class MilkShakeLimits;

class GameControllerMilkShake : public MinigameBaseController {
  VB_COMPONENT(GameControllerMilkShake, MinigameBaseController)
 public:
  // The drop: a small body with a circle collider, tagged "Liquid".
  Handle<Object> liquid;
  // Parent of every drop.
  Handle<Object> liquidCloneParent;
  // The two places above the glass where drops are poured in.
  std::vector<Handle<Object>> spawnPoint;
  // The hint hand.
  Handle<Object> handShake;
  // Played when filling starts.
  Handle<AudioSource> pourSoda;
  // Played after a full spill.
  Handle<AudioSource> pleasure;
  // The zone that counts the spilled drops.
  Handle<MilkShakeLimits> limits;
  // Each drop is poured up to this far (world units) to either side of its spawn point. Drops
  // poured at exactly one point land exactly on one another and stand in towers.
  float spawnSpread = 0.04f;
  // The pose of the desktop stand-in for the accelerometer while the minigame runs: the glass
  // is played held upright, so with no arrow key the drops rest at its bottom.
  Vec3 desktopTiltRest{0, -1, 0};

  // The 2D gravity when the controller was created.
  Vec2 startGravity;
  bool isFilling = false;
  // A full spill is being celebrated.
  bool finished = false;
  bool showTutorial = false;
  // Seconds without a spill.
  float timeElapsed = 0;
  int lastItemsDeleted = 0;

  // Drops poured in by one fill, at each spawn point.
  static constexpr int DROPSPERPOINT = 125;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Timed sequences, started and stopped by their names.
  // Empties the glass and pours 250 drops in.
  Routine fill();
  // The happy sound, then a new fill.
  Routine wait();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void scaleHint(float scale);
  Vec3 restBefore_{0, 0, -1};
  bool restSet_ = false;
};

}  // namespace vb
