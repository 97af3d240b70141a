#pragma once
// The unicorn bath, the restaurant's stage 6: the child washes the unicorn in
// three phases. Scrub the dirt spots off with the sponge (a foam blob shows
// where each spot was), rinse the foam away with the hose, whose flexible tube
// follows the nozzle, and dry the wet spots with the hair dryer. Each phase
// change waits 0.5 s; when the last spot is dry the restaurant returns to its
// main stage. The bath has no touch handling of its own: the restaurant's
// touch handlers carry the tools and switch their sounds and particles.
#include <vector>

#include "engine/core/world.h"
#include "game/minigames/shower/hose_tube.h"
#include "game/minigames/shower/item_to_clean.h"

namespace vb {

class LineRenderer;
class RestaurantController;
class SkeletonAnimation;

class UnicornBath : public Component {
  VB_COMPONENT(UnicornBath, Component)
 public:
  static constexpr int SEGMENT_COUNT = HoseTube::SEGMENT_COUNT;
  static constexpr float CURVE_RATIO = HoseTube::CURVE_RATIO;
  // Seconds after the bath first opens before the sponge can be taken.
  static constexpr float TOUCH_DELAY = 0.5f;
  // Seconds between the end of one phase and the start of the next.
  static constexpr float PHASE_PAUSE = 0.5f;

  // The host minigame: its looping sources spongeSound, waterDrop, dryerSound, and selectStage.
  Handle<RestaurantController> restaurant;
  // The unicorn, "idle-bath".
  Handle<SkeletonAnimation> unicorn;
  // The tools: the sponge (tag "sponje"), the hose's nozzle (tag "hose"), the hair dryer (tag "dryer").
  Handle<Object> sponje;
  Handle<Object> hose;
  Handle<Object> dryer;
  // The fixed end of the hose's tube.
  Handle<Object> hoseOrigin;
  // Draws the tube; the bath's own when empty.
  Handle<LineRenderer> lineRenderer;
  // The water jet and the dryer's wind, switched by the restaurant.
  Handle<Object> waterParticles;
  Handle<Object> windParticles;
  // Parents of the dirt spots (ItemToClean with dirt) and of the wet spots (with water).
  Handle<Object> dirtBlock;
  Handle<Object> waterBlock;
  // The foam to rinse (ItemToClean with bubble).
  std::vector<Handle<ItemBase>> bubbles;
  // Foam objects shown for the rinse and reset after the scrub.
  std::vector<Handle<Object>> bubles;
  // Foam blobs put where the sponge is as each spot comes clean: one per spot.
  std::vector<Handle<Object>> bubleItems;
  // Phase markers: shown when the bath opens, each hidden when its phase ends.
  Handle<Object> dirt;
  Handle<Object> water;
  Handle<Object> dry;
  // The hint's hand and the sponge it shows.
  Handle<Object> tutorialHand;
  Handle<Object> SpongeTutorial;
  // Hidden when the bath opens; may be empty (the restaurant hides the hub's frame).
  Handle<Object> phoneCase;
  // Switched off when the dry phase ends; may be empty.
  Handle<Object> shineParticles;

  // A tool is being dragged (set and cleared by the restaurant).
  bool isActive = false;
  // The bath accepts touches: 0.5 s after it first opens, and from then on.
  bool cantouch = false;
  // The rinse phase, the dry phase (neither: the scrub).
  bool waterActive = false;
  bool dryerActive = false;
  // Where the sponge, the hose and the dryer stand at start.
  Vec3 originSponge;
  Vec3 originalPosition;
  Vec3 originDrier;
  // The dirt spots and the wet spots, in child order.
  std::vector<Handle<ItemBase>> dirtItem;
  std::vector<Handle<ItemBase>> waterOverPlane;
  // Progress of the three phases.
  int scrubbedCount = 0;
  int rinsedCount = 0;
  int driedCount = 0;

  // Opens the bath (the restaurant's selectStage(6)), from the scrub.
  void initBath();
  // Ends the three phases; with 0 also returns the restaurant to its main stage.
  void exitGame(int n);

  // Routines, started and stopped by their names.
  // The scrub's hint; the restaurant stops it when the sponge is taken.
  Routine tutorial();
  Routine touchDelay();
  // The scrub ends, then the rinse starts; the rinse ends, then the dry starts.
  Routine nextStageWater();
  Routine nextStageDryer();

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void scrubStep();
  void rinseStep();
  void dryStep();
  void endScrub();
  void startRinse();
  void endRinse();
  void startDry();
  void endDry();
  void showTube(bool on);
};

}  // namespace vb
