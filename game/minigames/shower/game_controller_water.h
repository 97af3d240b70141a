#pragma once
// The shower's rinse: the child sprays the foam off the unicorn with a hose
// whose flexible tube follows the nozzle. When the last foam item is rinsed the
// minigame completes 1 s later and the hub goes on to the dry.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/minigames/shower/hose_tube.h"
#include "game/minigames/shower/item_to_clean.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class LineRenderer;

class GameControllerWater : public MinigameBaseController {
  VB_COMPONENT(GameControllerWater, MinigameBaseController)
 public:
  static constexpr int SEGMENT_COUNT = HoseTube::SEGMENT_COUNT;
  static constexpr float CURVE_RATIO = HoseTube::CURVE_RATIO;
  // Seconds from the last foam item to completion.
  static constexpr float COMPLETE_DELAY = 1;
  // Seconds the hose takes back to its place when let go.
  static constexpr float RETURN_TIME = 1.5f;

  // The hose's nozzle, tagged "hose", carried by the finger.
  Handle<Object> hose;
  // The water's sound, looping while the hose is held.
  AudioClipRef WaterDrop;
  // The water jet, shown while the hose is held.
  Handle<Object> waterParticles;
  // The foam to rinse (ItemToClean with bubble).
  std::vector<Handle<ItemBase>> bubbles;
  // The fixed end of the tube.
  Handle<Object> hoseOrigin;
  // Draws the tube; the controller's own when empty.
  Handle<LineRenderer> lineRenderer;
  // The hub's phone frame (the hub's own when empty), hidden while the rinse runs.
  Handle<Object> phoneCase;

  // Where the hose stands at start.
  Vec3 originalPosition;
  // The hose is held.
  bool isActive = false;
  // Foam items rinsed in this visit.
  int rinsedCount = 0;

  void Init() override;
  void Restart() override {}
  void Exit() override;

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void foamRinsed();
  void showTube(bool on);
  // The tube from the nozzle to its fixed end, as they stand now.
  void drawTube();
};

}  // namespace vb
