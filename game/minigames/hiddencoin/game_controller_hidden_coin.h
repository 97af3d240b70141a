#pragma once
// A guessing game with the princess: she shows a coin or a candy in one hand,
// closes her hands, mixes them behind her back and holds both fists out; the
// child taps one. She opens it, then the other: a right guess plays a fanfare
// and the item flies to the child, a wrong one shows the item in the other hand
// and she grumbles. The outcome is drawn after the tap: the tapped hand holds
// the item 24 times in 100, whichever hand it was shown in. Turns follow one
// another without end; the minigame never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class CircleCollider2D;
class SkeletonAnimation;
class SpriteRenderer;

class GameControllerHiddenCoin : public MinigameBaseController {
  VB_COMPONENT(GameControllerHiddenCoin, MinigameBaseController)
 public:
  // The princess: "idle", "closed-hands-front", "open-hands-front", "mix-hands", "back-hands",
  // "show-hand-1", "show-hand-2".
  Handle<SkeletonAnimation> princess;
  // Hand 1 and hand 2: circles over her two fists as she holds them out.
  Handle<CircleCollider2D> leftHand;
  Handle<CircleCollider2D> rightHand;
  // The items; one of them is shown in each turn.
  std::vector<Handle<SpriteRenderer>> coins;
  std::vector<Handle<SpriteRenderer>> candys;
  // Played on the controller's own source.
  AudioClipRef whoosh;
  AudioClipRef laught;
  AudioClipRef stir;
  AudioClipRef neutralLaught;
  // A hand opens; a right guess; a wrong guess.
  Handle<AudioSource> buuble;
  Handle<AudioSource> trumpet;
  Handle<AudioSource> angry;

  // Seconds an item takes to grow in.
  static constexpr float RAISEITEMTIME = 0.8f;
  // Seconds an item takes to shrink away.
  static constexpr float DECREASEITEMTIME = 0.5f;
  // Seconds an item stays on show.
  static constexpr float STANDBYITEMTIME = 0.6f;

  // A turn is under way.
  bool isPlaying = false;
  // The fists are out and a tap is awaited.
  bool waitForInput = false;
  // The item of this turn.
  Handle<SpriteRenderer> actualItem;
  // 1 (left) or 2 (right): the hand that holds the item.
  int itemHand = 1;
  // 1 or 2: the hand the child tapped.
  int playerInput = 1;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Plays a clip on the controller's own source.
  void playSound(const AudioClipRef& clip);
  // Shows the item of this turn at hand `hand`'s collider, from nothing or from scale 0.5,
  // and grows it to 0.5.
  void spawnItem(int hand, bool fromZero);

  // Timed sequences, started and stopped by their names.
  // A new turn after a second.
  Routine play();
  // The item is shown in a hand, hidden, mixed behind her back; then the fists come out.
  Routine startAnimation();
  // The tapped hand opens, then the other.
  Routine showHandAnimation();

 protected:
  void onCreate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void setPrincess(const std::string& animation);
  CircleCollider2D* hand(int number) const;
  std::vector<SpriteRenderer*> items() const;
};

}  // namespace vb
