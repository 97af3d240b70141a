#pragma once
// A ball on a board rolls as the child tilts the device. When its centre enters
// the hole it is drawn in with a cheer and a sparkle, ball and hole shrink away
// and both come back at new random places, the hole never right next to the
// ball. A hand tilting a phone shows up whenever the device has been still for
// 5 seconds. No touches; the minigame never completes.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Body2D;
class CircleCollider2D;
class ParticleSystem;

class GameControllerBallHole : public MinigameBaseController {
  VB_COMPONENT(GameControllerBallHole, MinigameBaseController)
 public:
  // The ball: a dynamic body with a circle collider on its object.
  Handle<Body2D> ball;
  // The hole: a circle collider (a trigger).
  Handle<CircleCollider2D> hole;
  // The hole's centre, where the ball is drawn in.
  Handle<Object> holeCenter;
  // Top-left corner of the area where ball and hole come back.
  Handle<Object> vertexA;
  // Bottom-right corner of that area.
  Handle<Object> vertexB;
  // The tilt hint, shown by scaling it up.
  Handle<Object> handShake;
  // The goal's sparkle.
  Handle<ParticleSystem> GoalParitcles;
  // The cheer, played once on the controller's own source.
  AudioClipRef goalClip;
  // Plays its own clip at a goal.
  Handle<AudioSource> checkpoint;

  // The ball's scale inside the hole.
  static constexpr float BALLENDSCALE = 0.322857f;
  // Seconds the ball takes to be drawn in.
  static constexpr float BALLENTERHOLETIME = 0.3f;
  // Seconds ball and hole take to shrink away.
  static constexpr float EXITTIME = 0.3f;
  // Redraws of the hole's height before the farthest height of the area is taken.
  static constexpr int MAXHOLEDRAWS = 64;

  // The ball's collider.
  Handle<CircleCollider2D> ballCollider;
  // Hole radius + ball radius + 1: how close the new hole may come to the ball.
  float minDistance = 1;
  Vec3 startHolePosition, startBallPosition, startBallScale{1, 1, 1}, startHoleScale{1, 1, 1};
  // From a goal until both have come back.
  bool isRespawning = false;
  // The ball is held at holeCenter every frame.
  bool followHoleCenter = false;
  // The acceleration last taken as the reference (g).
  float lastXValue = 0, lastYValue = 0;
  // Seconds without a tilt.
  float timeElapsed = 0;

  void Init() override;
  // Does nothing.
  void Restart() override {}
  void Exit() override { hideMinigame(); }

  // A goal: the ball is drawn in, cheered, and both come back elsewhere.
  Routine restartGame();

  // Where the hole goes for a ball at `ballAt`: x drawn once in the area, y redrawn until the
  // point is minDistance from the ball (at most MAXHOLEDRAWS times, then the area's height
  // farthest from the ball).
  Vec2 holePositionFor(Vec2 ballAt);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void setHint(float scale, float seconds);
  bool warnedSmallArea_ = false;
};

}  // namespace vb
