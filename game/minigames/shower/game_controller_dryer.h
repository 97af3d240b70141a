#pragma once
// The shower's dry: the child blows the wet spots off the unicorn with a hair
// dryer. When the last spot is dry the unicorn shines and, 3 s later, the
// minigame completes and the hub goes back to the menu.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/minigames/shower/item_to_clean.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class GameControllerDryer : public MinigameBaseController {
  VB_COMPONENT(GameControllerDryer, MinigameBaseController)
 public:
  // Seconds from the last wet spot to completion.
  static constexpr float COMPLETE_DELAY = 3;

  // The hair dryer, tagged "dryer", carried by the finger.
  Handle<Object> dryer;
  // Its sound, looping while it is held.
  AudioClipRef dryerSound;
  // The dryer's wind, shown while it is held.
  Handle<Object> windParticles;
  // Parent of the wet spots (ItemToClean with water).
  Handle<Object> waterBlock;
  // The shower's scenery.
  Handle<Object> gameShower;
  // The shine once every spot is dry.
  Handle<Object> shineParticles;
  // The hub's phone frame (the hub's own when empty), hidden while the dry runs.
  Handle<Object> phoneCase;

  // Where the dryer stands at start.
  Vec3 originDrier;
  // The dryer is held.
  bool isActive = false;
  // Wet spots dried in this visit.
  int driedCount = 0;
  // The wet spots, children of waterBlock in child order.
  std::vector<Handle<ItemBase>> waterOverPlane;

  void Init() override;
  void Restart() override {}
  void Exit() override;

 protected:
  void onCreate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void spotDried();
};

}  // namespace vb
