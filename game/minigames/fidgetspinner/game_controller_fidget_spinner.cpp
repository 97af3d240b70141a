/*
 * Splits the work between the touch callbacks, which handle a finger on the blades or the centre,
 * and onUpdate, which runs the free spin, its hum and the hint. Both sides share `direction`:
 * during a swipe it holds just the sense, +1 or -1, and after release a signed speed. touchBegan
 * tells by the collider's tag what was grabbed, touchMoved turns or carries the spinner, and
 * touchEnded makes spin from the averaged swipe. Init relies on the start position that onCreate
 * saved.
 */
#include "game/minigames/fidgetspinner/game_controller_fidget_spinner.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(GameControllerFidgetSpinner) {
  r.field("originPoint", &GameControllerFidgetSpinner::originPoint)
      .field("fidgetSpinner", &GameControllerFidgetSpinner::fidgetSpinner)
      .field("tutorialObject", &GameControllerFidgetSpinner::tutorialObject)
      .field("vertexA", &GameControllerFidgetSpinner::vertexA)
      .field("vertexB", &GameControllerFidgetSpinner::vertexB)
      .field("particlesSlow", &GameControllerFidgetSpinner::particlesSlow)
      .field("particlesFast", &GameControllerFidgetSpinner::particlesFast)
      .field("whooshClip", &GameControllerFidgetSpinner::whooshClip)
      .field("fidgetSpinnerAudioSource", &GameControllerFidgetSpinner::fidgetSpinnerAudioSource)
      .field("backgroundMusic", &GameControllerFidgetSpinner::backgroundMusic)
      .method("tutorialIn", &GameControllerFidgetSpinner::tutorialIn)
      .method("tutorialOut", &GameControllerFidgetSpinner::tutorialOut);
}

namespace {
const char* kBladesTag = "DragArea";
const char* kCentreTag = "CarrierItem";
constexpr float kHintDelay = 5;     // seconds at rest before the hint
constexpr float kHintStep = 0.5f;   // seconds of each step of the hint
constexpr float kHandSlide = 2.5f;  // seconds of the hand's slide, each way
constexpr float kHandShownScale = 0.5f;
}  // namespace

void GameControllerFidgetSpinner::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    touchHandler = handler;
    handler->touchBegan.add(this, &GameControllerFidgetSpinner::touchBegan);
    handler->touchMoved.add(this, &GameControllerFidgetSpinner::touchMoved);
    handler->touchEnded.add(this, &GameControllerFidgetSpinner::touchEnded);
    handler->SetActive(false);
  }
  require(originPoint, "originPoint");
  require(fidgetSpinnerAudioSource, "fidgetSpinnerAudioSource");
  if (Object* hint = require(tutorialObject, "tutorialObject")) {
    handTutorial = hint->child(0);
    handTarget_ = hint->child(1);
    if (!handTutorial || !handTarget_) logError("'tutorialObject' needs the hand and its target point as children");
  }
  if (Object* hand = handTutorial.get()) {
    spriteHand = hand->getComponent<SpriteRenderer>();
    // The slide is started once here and loops without end, 5 s for a round trip; the hint
    // routines just scale and fade the hand and switch the hint on or off.
    if (Object* target = handTarget_.get())
      Tween::localMoveTo(hand->transform(), target->transform().localPosition(), kHandSlide)
          .ease(Ease::Linear)
          .loops(kInfiniteLoops, LoopType::Yoyo);
  }
  if (Object* spinner = require(fidgetSpinner, "fidgetSpinner")) startPosition = spinner->transform().position();
  if (!vertexA || !vertexB) logError("needs 'vertexA' and 'vertexB' set in the scene");
}

void GameControllerFidgetSpinner::Init() {
  showMinigame();
  // Routines of the last run must go first: a leftover tutorialOut would switch the hint off and
  // clear isTutorialPlaying in the middle of the new run.
  stopAllRoutines();
  if (Object* spinner = fidgetSpinner.get()) {
    spinner->transform().setPosition(startPosition);
    spinner->transform().setLocalEulerAngles({0, 0, 0});
  }
  direction = 0;
  directionPositive = true;
  collideTouch = collideCenter = touchOn = false;
  numOfSpeeds = 0;
  totalSpeeds = 0;
  lastAngle = angle();
  hideHint();
  fidgetAudioSourceRitmo(maxVelocity, 0);
  setParticles(0);
  startRoutine(tutorialIn(), "tutorialIn");
  if (AudioSource* music = backgroundMusic.get()) music->play();
}

void GameControllerFidgetSpinner::Exit() {
  hideMinigame();
  if (AudioSource* music = backgroundMusic.get()) music->stop();
}

// Drops the hint at once, where tutorialOut takes half a second. The hand returns to scale 1 and
// transparent, the state from which tutorialIn brings it in. The colour tween is killed before the
// colour is set, as a running fade would overwrite it.
void GameControllerFidgetSpinner::hideHint() {
  isTutorialPlaying = false;
  if (Object* hint = tutorialObject.get()) hint->setActive(false);
  if (Object* hand = handTutorial.get()) {
    Vec3 s = hand->transform().localScale();
    hand->transform().setLocalScale({1, 1, s.z});
  }
  if (SpriteRenderer* sprite = spriteHand.get()) {
    Tween::killTweensOf(*sprite);
    sprite->color = Tools::hexToColor("FFFFFF00");
  }
}

float GameControllerFidgetSpinner::angle() const {
  Object* spinner = fidgetSpinner.get();
  return spinner ? spinner->transform().localEulerAngles().z : 0;
}

void GameControllerFidgetSpinner::turnBy(float degrees) {
  Object* spinner = fidgetSpinner.get();
  if (!spinner) return;
  Vec3 e = spinner->transform().localEulerAngles();
  spinner->transform().setLocalEulerAngles({e.x, e.y, std::fmod(e.z + degrees, 360.0f)});
}

// The speed loses its sign and is capped, so r runs from 0 to 1. With a maximum of 2000, a speed
// of 500 gives volume 0.25 and pitch 1, and 1500 gives volume 0.75 and pitch 1.5. A maximum of
// zero or less is refused, since it is the divisor.
void GameControllerFidgetSpinner::fidgetAudioSourceRitmo(float maxVelocityNeeded, float velocity) {
  AudioSource* hum = fidgetSpinnerAudioSource.get();
  if (!hum || maxVelocityNeeded <= 0) return;
  float r = std::min(maxVelocityNeeded, std::fabs(velocity)) / maxVelocityNeeded;
  hum->volume = r;
  hum->pitch = std::max(2 * r, 1.0f);
}

void GameControllerFidgetSpinner::setParticles(float velocity) {
  bool slow = std::fabs(velocity) < maxVelocity * 0.5f;
  if (Object* p = particlesSlow.get()) p->setActive(slow);
  if (Object* p = particlesFast.get()) p->setActive(!slow);
}

void GameControllerFidgetSpinner::touchBegan(int, Vec2 point) {
  touchOn = true;
  // Any touch, even one that misses the spinner, cancels a hint still waiting and fades out one on
  // show.
  stopRoutine("tutorialIn");
  startRoutine(tutorialOut(), "tutorialOut");
  if (Collider* hit = Physics2D::overlapPoint(point)) {
    collideTouch = hit->object().compareTag(kBladesTag);
    if (collideTouch) direction = 0;  // a hand on the blades stops the spin
    collideCenter = hit->object().compareTag(kCentreTag);
  }
  lastPoint = point;
  if (Object* origin = originPoint.get()) originPosition = origin->transform().position().xy();
}

void GameControllerFidgetSpinner::touchMoved(int, Vec2 point) {
  if (collideTouch) {
    Vec2 d = point - lastPoint;
    // Counter-clockwise is positive: leftward above the centre, rightward below it, upward to its
    // right, downward to its left. Above and to the right, a move of (-0.3, 0.1) gives 0.3 + 0.1 =
    // 0.4, so s is 1.
    float turn = (point.y > originPosition.y ? -d.x : d.x) + (point.x < originPosition.x ? -d.y : d.y);
    float s = turn > 0 ? 1.0f : -1.0f;
    direction = s;
    float dt = world().time().deltaTime;
    float v = dt > 0 ? d.length() / dt : 0;
    totalSpeeds += v;
    numOfSpeeds += 1;
    fidgetAudioSourceRitmo(kSwipeSpeedForFullHum, v);
    directionPositive = s > 0;
    setParticles(v);
    turnBy(v * s);
    lastPoint = point;
  }
  if (collideCenter) {
    Object* spinner = fidgetSpinner.get();
    Object* a = vertexA.get();
    Object* b = vertexB.get();
    if (!spinner || !a || !b) return;
    Vec3 topLeft = a->transform().position();
    Vec3 bottomRight = b->transform().position();
    float x = point.x, y = point.y;
    // Keeps the spinner's centre `apothem` inside the frame. With the right edge at 5 and the
    // default 1.45, a finger at x = 4 would reach 5.45, so x becomes 3.55.
    if (x + apothem > bottomRight.x)
      x = bottomRight.x - apothem;
    else if (x - apothem < topLeft.x)
      x = topLeft.x + apothem;
    if (y + apothem > topLeft.y)
      y = topLeft.y - apothem;
    else if (y - apothem < bottomRight.y)
      y = bottomRight.y + apothem;
    spinner->transform().setPosition({x, y, spinner->transform().position().z});
  }
}

void GameControllerFidgetSpinner::touchEnded(int, Vec2) {
  touchOn = false;
  if (collideTouch) {
    // A touch on the blades without any move has no speed to give: it stays at rest.
    if (numOfSpeeds > 0) {
      // The mean of the samples sets the spin: speeds of 6 and 10 average 8, times 100 is 800
      // degrees per second, which takes 16 s to run down. From a mean of 20 up, the default cap of
      // 2000 applies.
      float speed = std::min(maxVelocity, totalSpeeds / static_cast<float>(numOfSpeeds) * kReleaseFactor);
      direction = directionPositive ? speed : -speed;
    } else {
      direction = 0;
    }
    totalSpeeds = 0;
    numOfSpeeds = 0;
    if (AudioSource* hum = fidgetSpinnerAudioSource.get(); hum && whooshClip) hum->playOneShot(whooshClip);
    stopRoutine("tutorialIn");
    startRoutine(tutorialOut(), "tutorialOut");
  }
  collideTouch = false;
  collideCenter = false;
}

void GameControllerFidgetSpinner::onUpdate() {
  const float dt = world().time().deltaTime;
  if (!collideTouch) {
    // directionPositive keeps the sign the spin began with, so a differing sign means the slowing
    // overshot. At 0.5 with a frame of 0.02 s the loss is 1, leaving -0.5, and the next frame sets
    // 0. Without this the speed could flip around zero, and the hint needs exactly 0.
    if ((direction < 0 && directionPositive) || (direction > 0 && !directionPositive)) {
      direction = 0;  // the slow-down ran past zero
    } else {
      turnBy(direction * dt);
      if (direction > 0)
        direction -= kDeceleration * dt;
      else if (direction < 0)
        direction += kDeceleration * dt;
      setParticles(direction);
      fidgetAudioSourceRitmo(maxVelocity, direction);
    }
  }
  // At rest the hint comes 5 s later: started once, not again while it waits or shows.
  if (direction == 0 && !isTutorialPlaying && !touchOn && !isRoutineRunning("tutorialIn") &&
      !isRoutineRunning("tutorialOut"))
    startRoutine(tutorialIn(), "tutorialIn");
  float now = angle();
  // While the blades are held the branch above is skipped, so a finger resting on them would leave
  // the hum at the last swipe's level; an unchanged angle silences it.
  if (now == lastAngle) {
    if (AudioSource* hum = fidgetSpinnerAudioSource.get()) {
      hum->volume = 0;
      hum->pitch = 1;
    }
  }
  lastAngle = now;
}

Routine GameControllerFidgetSpinner::tutorialIn() {
  co_await wait(kHintDelay);
  // Set after the wait, so for the first 5 s it is the running routine, not this flag, that keeps
  // onUpdate from starting a second hint.
  isTutorialPlaying = true;
  if (Object* hint = tutorialObject.get()) {
    // The hint shows the swipe wherever the spinner has been carried.
    if (Object* spinner = fidgetSpinner.get()) {
      Vec3 at = spinner->transform().position();
      hint->transform().setPosition({at.x, at.y, hint->transform().position().z});
    }
    hint->setActive(true);
  }
  if (Object* hand = handTutorial.get()) {
    Vec3 s = hand->transform().localScale();
    Tween::scaleTo(hand->transform(), {kHandShownScale, kHandShownScale, s.z}, kHintStep);
  }
  if (SpriteRenderer* sprite = spriteHand.get()) Tween::colorTo(*sprite, Tools::hexToColor("FFFFFFFF"), kHintStep);
}

Routine GameControllerFidgetSpinner::tutorialOut() {
  if (Object* hand = handTutorial.get()) {
    Vec3 s = hand->transform().localScale();
    Tween::scaleTo(hand->transform(), {1, 1, s.z}, kHintStep);
  }
  if (SpriteRenderer* sprite = spriteHand.get()) Tween::colorTo(*sprite, Tools::hexToColor("FFFFFF00"), kHintStep);
  co_await wait(kHintStep);
  if (Object* hint = tutorialObject.get()) hint->setActive(false);
  isTutorialPlaying = false;
}

}  // namespace vb
