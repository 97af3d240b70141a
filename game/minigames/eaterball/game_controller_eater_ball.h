#pragma once
// A hungry jelly ball: one food at a time pops up and the child drags it into
// the jelly's mouth. Held food makes the jelly open its mouth, laugh and
// breathe; food let go over the mouth is eaten and the jelly grows a little.
// After topOfFood foods the jelly bursts into fragments and re-forms small. A
// ghost hand shows the drag whenever the child has been idle for 5 seconds.
// The minigame never completes.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class BoxCollider2D;
class FixedSkeletonUtilityEyeConstraint;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class TouchHandler;

class GameControllerEaterBall : public MinigameBaseController {
  VB_COMPONENT(GameControllerEaterBall, MinigameBaseController)
 public:
  // The food items, each with a sprite and a collider, tagged "Food"; one is shown at a time.
  std::vector<Handle<Object>> foodItems;
  // The mouth zone: a release inside it feeds the jelly.
  Handle<BoxCollider2D> eaterCollider;
  // The ghost hand of the hint.
  Handle<Object> tutorialHand;
  // The hand's sprite, faded in and out.
  Handle<SpriteRenderer> hand;
  // Point on the hand that the hint food follows.
  Handle<Object> fingerPosition;
  // Parent whose child i is the hint copy of food i.
  Handle<Object> tutorialFood;
  // Parent of the burst fragments; every child is a sprite.
  Handle<Object> jellyParticles;
  // Top-left corner of the drag area.
  Handle<Object> vertexA;
  // Bottom-right corner of the drag area.
  Handle<Object> vertexB;
  // The jelly: "idle", "open-mouth", "open-mouth-2", "eating", "explosion" on track 0.
  Handle<SkeletonAnimation> eaterBall;
  // Plays the jelly's voice clips happy and breathing.
  Handle<AudioSource> secondAudio;
  // The chomp of an eaten food.
  Handle<AudioSource> nam;
  // Played when the jelly grows.
  Handle<AudioSource> inflate;
  // Played through the controller's own source while a food is eaten.
  AudioClipRef eatingClip;
  // Played through the controller's own source when the jelly bursts.
  AudioClipRef explosionClip;
  // The jelly's laugh when a food is taken, played on secondAudio.
  AudioClipRef happy;
  // The jelly's breath while the food is held, played on secondAudio.
  AudioClipRef breathing;
  // When the hint is dismissed, the hint food flies into the mouth instead of only shrinking.
  bool eatOnCancelTuto = false;
  // Foods that fill the jelly (one round).
  int topOfFood = 5;
  // The jelly's eyes.
  Handle<FixedSkeletonUtilityEyeConstraint> eyeConstraint;
  // Where an eaten food flies to; moved by the controller.
  Handle<Object> endpos;
  // Crumbs, played while eating.
  Handle<ParticleSystem> migajas;

  // The jelly's local scale at creation.
  Vec3 startJellyScale{1, 1, 1};
  // Local scale of each food at creation.
  std::vector<Vec2> originalScales;
  // Sprite size of each food at creation, in the sprite's own units (scale not applied).
  std::vector<Vec2> foodSizes;
  // The sprites of the children of jellyParticles, in child order.
  std::vector<SpriteRenderer*> jellyParticlesSprteRenderer;
  // Index of the food on show.
  int foodIndexActive = 0;
  // World position of the food on show when it appeared (where it returns to).
  Vec2 originalPosition;
  // The hint copy in use; none before the first hint.
  Handle<Object> actualTutoFood;
  // Foods eaten in this round.
  int foodEaten = 0;
  // False while the jelly bursts; a new food may appear only when true.
  bool canShowNewFood = true;
  // A food is held.
  bool isTouchingFood = false;
  // Each frame the hint food is placed at fingerPosition.
  bool followHand = false;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Takes hold of the food on show as a touch on it would, without the hit test.
  void itemTouched();
  // Sets a clip on secondAudio and plays it.
  void playSound(const AudioClipRef& clip);
  // Dismisses the hint: the hand grows and fades, the hint food shrinks (into the mouth when asked).
  void handExit();

  // Timed sequences, started and stopped by their names.
  // Shows a food picked at random, popping up from nothing.
  Routine showRandomFood();
  // The ghost hand's demonstration after 5 idle seconds; starts itself again.
  Routine handTutorial();
  // The jelly's mouth opens, it laughs, then breathes, while a food is held.
  Routine wait();
  // One food flies into the mouth and is eaten; the jelly grows and the next food appears.
  Routine shorteningFood();
  // The last food of a round: the jelly eats it, bursts into fragments and re-forms small.
  Routine fullJelly();

  // Whether the food on show may be taken now: shown, and not on its way into the mouth.
  bool foodCanBeTaken() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  Object* foodOnShow() const;
  void setJellyAnimation(const char* name, bool loop);
  void fadeFragments(Color color, float seconds);
  // Puts every food, the hint and the fragments back as they were made, with no tween left on them.
  void putBack();
  std::vector<Vec3> startPositions_;
};

}  // namespace vb
