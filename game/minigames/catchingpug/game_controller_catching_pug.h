#pragma once
// The catching pug: toys are thrown in from the top and bounce around; the
// child slides the pug along the bottom to catch them. Each catch scores a
// point and the pug shows the toy for a moment; a toy in the danger zone costs
// one of three hearts, and with none left the game-over panel shows the score
// and offers to play again. A toy comes on one roll in five each second, at the
// latest after three missed rolls, and the chance rises slowly with the score.
// The minigame never completes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class OnOffButton;
class PugItem;
class SenoidalAnimation;
class SkeletonAnimation;
class SpriteRenderer;
class TextRenderer;

class GameControllerCatchingPug : public MinigameBaseController {
  VB_COMPONENT(GameControllerCatchingPug, MinigameBaseController)
 public:
  // Hearts lost before the game is over.
  static constexpr int kHearts = 3;
  // The spawn chance (percent) of a new game, and the highest it rises to.
  static constexpr int kStartSpawnChance = 20;
  static constexpr int kTopSpawnChance = 76;

  // The hearts; a heart whose isIn is set is lost.
  std::vector<Handle<OnOffButton>> lives;
  // The toy templates.
  std::vector<Handle<PugItem>> items;
  // The pug: "idle" (looping) and "catched" (once).
  Handle<SkeletonAnimation> pug;
  // The running score, and the final score on the game-over panel.
  Handle<TextRenderer> text;
  Handle<TextRenderer> gameOverText;
  // Holds every live toy.
  Handle<Object> itemsParent;
  // The game-over panel.
  Handle<Object> gameOver;
  // The play area: toys are born at vertexA's height between the two x values; the pug moves between them.
  Handle<Object> vertexA;
  Handle<Object> vertexB;
  // Where a caught toy is held.
  Handle<Object> pugCatchArea;
  // The shade behind the game-over panel.
  Handle<SpriteRenderer> fade;
  // The hint hand, swaying along the bottom.
  Handle<SenoidalAnimation> handTutorial;

  // The pug's position when the minigame was made.
  Vec3 pugStartPosition;
  // The toy the pug holds; none when it holds nothing.
  Handle<PugItem> itemOnHands;
  // Seconds since the last spawn roll.
  float timeElapsed = 0;
  int points = 0;
  // The spawn chance in percent.
  int minValueToSpawn = kStartSpawnChance;
  // Hearts lost.
  std::uint8_t heartIndex = 0;
  // Spawn rolls missed since the last guaranteed toy.
  std::uint8_t failSpawn = 0;
  bool isPlaying = true;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The game-over panel's button: a new game.
  void playAgain();
  // A toy reached the danger zone: one heart goes; the third ends the game.
  void hurt();
  // A toy reached the pug: a point, and the pug holds it.
  void goal(PugItem* item);
  // The pug goes back to "idle" and lets go of the toy it holds.
  void resetPugAnimation();

  // Timed sequences, by their names.
  // Throws in one toy from the top.
  Routine Spawn();
  // 0.75 s after a catch the pug lets the toy go.
  Routine destroyActualItem();
  // Hides the game-over panel and its shade.
  Routine hideGameOver();
  // 2.5 s after the last touch the hint hand appears.
  Routine startTutorial();

  // The controller's own dispatcher's reports (finger id, world point).
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void movePug(Vec2 point);
  void hideHint();
  void showPoints();
  void removeToys();
};

}  // namespace vb
