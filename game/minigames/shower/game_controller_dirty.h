#pragma once
// The shower's scrub: the child rubs the dirt spots off the unicorn with a
// sponge, and a foam blob shows where each spot was. A hand shows how after 5
// idle seconds, again after every touch. When the last spot is clean the
// minigame completes 1 s later and the hub goes on to the rinse.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/minigames/shower/item_to_clean.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class SkeletonAnimation;

class GameControllerDirty : public MinigameBaseController {
  VB_COMPONENT(GameControllerDirty, MinigameBaseController)
 public:
  // Dirt spots the scene is drawn for (the logic counts the spots it finds).
  static constexpr int NUMBER_OF_STIANS = 5;
  // Seconds after the first Init before the sponge can be taken.
  static constexpr float TOUCH_DELAY = 0.5f;
  // Seconds from the last spot to completion.
  static constexpr float COMPLETE_DELAY = 1;

  // The sponge, tagged "sponje", carried by the finger.
  Handle<Object> sponje;
  // Its sound, looping while it is held.
  AudioClipRef SpongeSound;
  // Parent of the dirt spots (ItemToClean with dirt).
  Handle<Object> dirtBlock;
  // Foam blobs put where the sponge is as each spot comes clean: one per spot.
  std::vector<Handle<Object>> bubleItems;
  // The foam objects of the rinse, shown from the start.
  std::vector<Handle<Object>> bubles;
  // The hint's hand and the sponge it shows.
  Handle<Object> tutorialHand;
  Handle<Object> SpongeTutorial;
  // The hub's phone frame (the hub's own when empty), hidden while the scrub runs.
  Handle<Object> phoneCase;
  // The shower's scenery.
  Handle<Object> gameShower;
  // The cross-promotion panel (the running one when empty), hidden while the scrub runs.
  Handle<Object> zumtekoAds;
  // The unicorn, "idle-bath".
  Handle<SkeletonAnimation> unicorn;

  // The sponge may be taken (0.5 s after the first Init).
  bool cantouch = false;
  // The sponge is held.
  bool isActive = false;
  // Where the sponge stands at start.
  Vec3 originSponge;
  // Spots scrubbed in this visit.
  int scrubbedCount = 0;
  // The dirt spots, children of dirtBlock in child order.
  std::vector<Handle<ItemBase>> dirtItem;

  void Init() override;
  void Restart() override;
  void Exit() override;

  // Routines, started and stopped by their names.
  Routine touchDelay();
  Routine tutorial();

 protected:
  void onCreate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void spotScrubbed();
  void stopSound();
  void showPanel(bool on);
};

}  // namespace vb
