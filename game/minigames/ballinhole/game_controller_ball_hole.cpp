/*
 * Turns the device's acceleration into ball velocity each frame and runs a goal as a timed
 * routine. onCreate records the start positions and scales and Init puts them back on each visit,
 * so onCreate has to run first. onUpdate applies the tilt, detects the goal and drives the hint.
 * restartGame then takes over through isRespawning, which stops the tilt and the goal test, and
 * followHoleCenter, which makes onUpdate pin the ball. holePositionFor picks the hole's new place
 * from the ball's.
 */
#include "game/minigames/ballinhole/game_controller_ball_hole.h"

#include <cmath>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

VB_REFLECT(GameControllerBallHole) {
  r.field("ball", &GameControllerBallHole::ball)
      .field("hole", &GameControllerBallHole::hole)
      .field("holeCenter", &GameControllerBallHole::holeCenter)
      .field("vertexA", &GameControllerBallHole::vertexA)
      .field("vertexB", &GameControllerBallHole::vertexB)
      .field("handShake", &GameControllerBallHole::handShake)
      .field("GoalParitcles", &GameControllerBallHole::GoalParitcles)
      .field("goalClip", &GameControllerBallHole::goalClip)
      .field("checkpoint", &GameControllerBallHole::checkpoint)
      .method("restartGame", &GameControllerBallHole::restartGame);
}

namespace {
constexpr float kTiltGain = 30;      // world units per second squared at 1 g
constexpr float kTiltChange = 0.2f;  // g that count as a tilt
constexpr float kHintDelay = 5;      // seconds
constexpr float kHintScale = 0.5f;
constexpr float kHintTime = 0.2f;    // seconds
constexpr float kFollowTime = 0.1f;  // seconds the ball is held at the hole's centre
constexpr float kComeBackTime = 0.5f;

Vec3 flat(Vec3 scale, float s) { return {s, s, scale.z}; }
}  // namespace

void GameControllerBallHole::onCreate() {
  Body2D* b = require(ball, "ball");
  CircleCollider2D* h = require(hole, "hole");
  require(holeCenter, "holeCenter");
  require(handShake, "handShake");
  Object* a = require(vertexA, "vertexA");
  Object* z = require(vertexB, "vertexB");
  if (b) {
    ballCollider = b->object().getComponent<CircleCollider2D>();
    if (!ballCollider) logError("the ball has no CircleCollider2D");
    startBallPosition = b->transform().position();
    startBallScale = b->transform().localScale();
  }
  if (h) {
    startHolePosition = h->transform().position();
    startHoleScale = h->transform().localScale();
  }
  // A missing collider counts as radius 0. Radii of 0.5 and 0.4 give 0.5 + 0.4 + 1 = 1.9 world
  // units between the two positions.
  minDistance = (h ? h->worldRadius() : 0) + (ballCollider ? ballCollider->worldRadius() : 0) + 1;
  // A ball at mid-height has only half the area's height above and below it, so the height must
  // exceed twice minDistance for some y to qualify at any x. With minDistance 1.9 that is more
  // than 3.8.
  if (a && z && a->transform().position().y - z->transform().position().y <= 2 * minDistance)
    logWarning("the area between vertexA and vertexB is not taller than " + std::to_string(2 * minDistance) +
               ": the new hole cannot always keep its distance from the ball");
}

void GameControllerBallHole::Init() {
  showMinigame();
  // A goal routine left waiting from the last visit would otherwise resume and move ball and hole
  // after the reset. Stopping it midway can leave isRespawning and followHoleCenter set, hence
  // their reset below.
  stopAllRoutines();
  if (CircleCollider2D* h = hole.get()) {
    Transform& t = h->transform();
    Tween::killTweensOf(t);
    t.setPosition(startHolePosition);
    t.setLocalScale(startHoleScale);
  }
  if (Body2D* b = ball.get()) {
    Transform& t = b->transform();
    Tween::killTweensOf(t);
    t.setPosition(startBallPosition);
    t.setLocalScale(startBallScale);
    t.setEulerAngles({0, 0, 0});
    // A hidden body keeps its velocity: without this the ball would roll on from the last visit.
    b->setVelocity({0, 0});
  }
  isRespawning = false;
  followHoleCenter = false;
  Input* input = Input::of(world());
  // Without an input the reading is that of a device lying flat, so neither axis pushes the ball.
  const Vec3 a = input ? input->acceleration() : Vec3{0, 0, -1};
  // The present reading becomes the reference, so the angle at which the device is already held
  // does not count as a tilt.
  lastXValue = a.x;
  lastYValue = a.y;
  if (Object* hand = handShake.get()) {
    Tween::killTweensOf(hand->transform());
    hand->transform().setLocalScale(flat(hand->transform().localScale(), 0));
  }
  timeElapsed = 0;
}

void GameControllerBallHole::onUpdate() {
  Input* input = Input::of(world());
  const Vec3 a = input ? input->acceleration() : Vec3{0, 0, -1};
  const float dt = world().time().deltaTime;
  Body2D* b = ball.get();
  CircleCollider2D* h = hole.get();

  if (!isRespawning && b && h) {
    // Acceleration in g adds to the velocity in proportion to the frame time: 0.5 g over 0.02
    // seconds adds 0.5 * 30 * 0.02 = 0.3 world units per second.
    b->setVelocity(b->velocity() + Vec2{a.x, a.y} * (kTiltGain * dt));
    if (h->containsPoint(b->transform().position().xy())) {
      b->setVelocity({0, 0});
      startRoutine(restartGame(), "restartGame");
    }
  }

  if (followHoleCenter && b)
    if (Object* centre = holeCenter.get()) {
      Vec3 p = centre->transform().position();
      b->transform().setPosition({p.x, p.y, b->transform().position().z});
    }

  bool tilted = false;
  // The reference moves only when the change passes the threshold, so slow tilts add up: from 0,
  // readings of 0.1 and 0.15 do nothing, while 0.25 counts and becomes the new reference.
  if (std::fabs(a.x - lastXValue) > kTiltChange) {
    lastXValue = a.x;
    tilted = true;
  }
  if (std::fabs(a.y - lastYValue) > kTiltChange) {
    lastYValue = a.y;
    tilted = true;
  }
  // A running goal also hides the hand and restarts the 5 second count.
  if (tilted || isRespawning) {
    timeElapsed = 0;
    setHint(0, kHintTime);
  } else {
    timeElapsed += dt;
  }
  if (timeElapsed > kHintDelay) setHint(kHintScale, kHintTime);
}

void GameControllerBallHole::setHint(float scale, float seconds) {
  Object* hand = handShake.get();
  if (!hand) return;
  Transform& t = hand->transform();
  Tween::killTweensOf(t);
  Tween::scaleTo(t, flat(t.localScale(), scale), seconds);
}

Routine GameControllerBallHole::restartGame() {
  isRespawning = true;
  Body2D* b = ball.get();
  CircleCollider2D* h = hole.get();
  Object* centre = holeCenter.get();
  if (!b || !h || !centre) co_return;
  {
    Transform& t = b->transform();
    Vec3 to = centre->transform().position();
    Tween::moveTo(t, {to.x, to.y, t.position().z}, BALLENTERHOLETIME);
    Tween::scaleTo(t, flat(t.localScale(), BALLENDSCALE), BALLENTERHOLETIME);
  }
  co_await wait(BALLENTERHOLETIME);

  if (ParticleSystem* sparkle = GoalParitcles.get()) sparkle->play();
  const float cheer = goalClip ? playAudioClip(goalClip) : 0;
  if (AudioSource* ding = checkpoint.get()) ding->play();
  Log::info("ball in the hole: goal");
  // The value returned for the cheer sets this pause; without a clip it is 0.
  co_await wait(cheer);

  // Handles are read again after a wait, since the objects may have gone in the meantime.
  if ((b = ball.get()) && (h = hole.get())) {
    Tween::scaleTo(h->transform(), flat(h->transform().localScale(), 0), EXITTIME);
    Tween::scaleTo(b->transform(), flat(b->transform().localScale(), 0), EXITTIME);
  }
  followHoleCenter = true;
  co_await wait(kFollowTime);

  followHoleCenter = false;
  b = ball.get();
  h = hole.get();
  Object* a = vertexA.get();
  Object* z = vertexB.get();
  if (b && h && a && z) {
    const Vec3 topLeft = a->transform().position(), bottomRight = z->transform().position();
    Random& random = world().random();
    Transform& bt = b->transform();
    Vec2 ballAt{random.range(topLeft.x, bottomRight.x), random.range(bottomRight.y, topLeft.y)};
    bt.setPosition({ballAt.x, ballAt.y, bt.position().z});
    Vec2 holeAt = holePositionFor(ballAt);
    Transform& ht = h->transform();
    ht.setPosition({holeAt.x, holeAt.y, ht.position().z});
    Log::info("ball in the hole: ball back at " + std::to_string(ballAt.x) + " " + std::to_string(ballAt.y) +
              ", hole at " + std::to_string(holeAt.x) + " " + std::to_string(holeAt.y));
    // The targets are the scales kept by onCreate, as the current ones have been shrunk.
    Tween::scaleTo(ht, startHoleScale, kComeBackTime);
    Tween::scaleTo(bt, startBallScale, kComeBackTime);
  }
  // Play resumes as the growth starts, so tilt already moves the ball during those 0.5 seconds.
  isRespawning = false;
}

Vec2 GameControllerBallHole::holePositionFor(Vec2 ballAt) {
  Object* a = vertexA.get();
  Object* z = vertexB.get();
  if (!a || !z) return startHolePosition.xy();
  const Vec3 topLeft = a->transform().position(), bottomRight = z->transform().position();
  Random& random = world().random();
  const float x = random.range(topLeft.x, bottomRight.x);
  for (int i = 0; i < MAXHOLEDRAWS; ++i) {
    const float y = random.range(bottomRight.y, topLeft.y);
    if (Vec2::distance({x, y}, ballAt) >= minDistance) return {x, y};
  }
  // Drawn without a bound, an area too small for the rule would hang the frame.
  if (!warnedSmallArea_) {
    logWarning("no place in the area keeps the hole " + std::to_string(minDistance) +
               " from the ball; taking the height farthest from it");
    warnedSmallArea_ = true;
  }
  // With the ball at y 1 in an area from -2 to 2, the top is 1 away and the bottom 3, so the hole
  // goes to -2. A tie takes the top.
  const float y = std::fabs(topLeft.y - ballAt.y) >= std::fabs(bottomRight.y - ballAt.y) ? topLeft.y : bottomRight.y;
  return {x, y};
}

}  // namespace vb
