/*
 * Runs a flight game: pulling a rope grip to the right and letting go throws the fairy upward,
 * tilt or a held finger steers her, and she is guided back to her starting spot. onCreate records
 * the rest positions that Init restores, so it has to run first. The touch handlers move the grip
 * and note the finger, and a release launches her through launchForce and doFairyMagic. From then
 * on onUpdate switches phases using isFlying, isFalling and doNormalize. The flags flyingStatus,
 * fallingStatus and idleStatus remember which animation was already started, so each phase change
 * acts once.
 */
#include "game/minigames/fairyflight/game_controller_fairy_tail.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/follow_camera.h"
#include "game/input/touch_handler.h"
#include "game/minigames/fairyflight/star_point.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"

namespace vb {

// Binds members to string names. Runtime state such as isFlying is not listed, because Init sets
// it on each visit.
VB_REFLECT(GameControllerFairyTail) {
  r.field("game", &GameControllerFairyTail::game)
      .field("fade", &GameControllerFairyTail::fade)
      .field("camera", &GameControllerFairyTail::camera)
      .field("phoneCase", &GameControllerFairyTail::phoneCase)
      .field("starsRastro", &GameControllerFairyTail::starsRastro)
      .field("handTutorial", &GameControllerFairyTail::handTutorial)
      .field("follower", &GameControllerFairyTail::follower)
      .field("normalizePosition", &GameControllerFairyTail::normalizePosition)
      .field("fairy", &GameControllerFairyTail::fairy)
      .field("fairyRigidbody", &GameControllerFairyTail::fairyRigidbody)
      .field("followCamera", &GameControllerFairyTail::followCamera)
      .field("ropeCollider", &GameControllerFairyTail::ropeCollider)
      .field("wohoo", &GameControllerFairyTail::wohoo)
      .field("land", &GameControllerFairyTail::land)
      .field("boing", &GameControllerFairyTail::boing)
      .field("rise", &GameControllerFairyTail::rise)
      .field("air", &GameControllerFairyTail::air)
      .field("cameraLowestY", &GameControllerFairyTail::cameraLowestY)
      .method("doFairyMagic", &GameControllerFairyTail::doFairyMagic)
      .method("exitFade", &GameControllerFairyTail::exitFade)
      .method("startTutorial", &GameControllerFairyTail::startTutorial)
      .method("starFade", &GameControllerFairyTail::starFade);
}

namespace {
constexpr float kForcePerSpeed = 30;     // launch force per world unit per second of pull
constexpr float kRopeReach = 1;          // world units the grip goes right of where the finger took it
constexpr float kRopeBackTime = 0.5f;    // seconds the grip takes to spring back
constexpr float kCheerDelay = 0.5f;      // seconds after the launch
constexpr float kWindHeight = 1;         // world units above the start below which no wind plays
constexpr float kWindFadeIn = 5;         // seconds
constexpr float kSteerDeadZone = 0.25f;  // world units around the fairy where a finger stops her
constexpr float kBoundsMargin = 0.1f;    // world units inside the left bound
constexpr float kFlyZoomTime = 2;        // seconds
constexpr float kInitZoomTime = 1;       // seconds
constexpr float kHintDelay = 5;          // seconds at rest before the hint
constexpr float kHintRise = 4.5f;        // world units the hand travels up
constexpr float kHintTime = 1.5f;        // seconds
constexpr float kFadeTime = 0.5f;        // seconds of the exit fade
}  // namespace

Camera* GameControllerFairyTail::cam() const { return camera ? camera.get() : Camera::main(); }

// Fills in references that were left empty, then records the rest positions. Later resets, the
// grip limits and the landing all measure from these, so they must be read before anything moves.
void GameControllerFairyTail::onCreate() {
  if (!game) game = object().getComponentInParent<Game>();
  if (!camera) camera = Camera::main();
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (!followCamera) {
    if (Camera* c = cam()) {
      FollowCamera* helper = c->object().getComponent<FollowCamera>();
      if (!helper) {
        helper = c->object().addComponent<FollowCamera>();
        // A helper added here must not move the camera yet; Init turns following on once the
        // target is set.
        helper->follow = false;
      }
      followCamera = helper;
    }
  }
  if (FollowCamera* helper = followCamera.get()) {
    helper->setEnabled(true);
    helper->reset();
    cameraStartPosition = helper->transform().position();
  }
  Audio = object().getComponent<AudioSource>();
  if (!Audio) logWarning("has no AudioSource for its cheer and landing sounds");
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerFairyTail::touchBegan);
    handler->touchMoved.add(this, &GameControllerFairyTail::touchMoved);
    handler->touchEnded.add(this, &GameControllerFairyTail::touchEnded);
    handler->SetActive(false);
  }
  if (SkeletonAnimation* f = require(fairy, "fairy")) startFairyPosition = f->transform().position();
  if (BoxCollider2D* grip = require(ropeCollider, "ropeCollider")) startRopePosition = grip->transform().position();
  if (Object* hand = require(handTutorial, "handTutorial")) startHandPosition = hand->transform().position();
  require(fairyRigidbody, "fairyRigidbody");
  require(follower, "follower");
  require(normalizePosition, "normalizePosition");
  rastroContent.clear();
  for (const auto& trail : starsRastro) {
    std::vector<Handle<StarPoint>> stars;
    if (Object* t = trail.get())
      for (const auto& child : t->children())
        if (auto* star = child->getComponent<StarPoint>()) stars.emplace_back(star);
    // Pushed even when the trail is missing, so that index i means the same trail in rastroContent
    // and starsRastro.
    rastroContent.push_back(std::move(stars));
  }
  if (starsRastro.empty()) logError("needs at least one trail in 'starsRastro'");
}

// World x of the right screen edge at the camera's current zoom and position, or 0 without a
// camera.
float GameControllerFairyTail::screenRightX() const {
  Camera* c = cam();
  if (!c) return 0;
  return c->screenToWorld(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}).x;
}

void GameControllerFairyTail::setAnimation(const char* name) {
  if (SkeletonAnimation* f = fairy.get()) f->setAnimation(0, name, true);
}

// Puts a visit into its resting state whatever the last one left behind: running tweens are killed
// before their objects are placed, since a live tween would move them away again.
void GameControllerFairyTail::Init() {
  showMinigame();
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  Camera* c = cam();
  if (FollowCamera* helper = followCamera.get()) {
    helper->setEnabled(true);
    helper->follow = true;
    helper->target = follower;
    helper->damping = 0;
    helper->yPosRestriction = cameraLowestY;
    if (Object* point = follower.get()) helper->transform().setPosition(point->transform().position());
  }
  if (c) {
    Tween::killTweensOf(*c);
    Tween::orthoSizeTo(*c, STARTORTHOSIZE, kInitZoomTime);
  }
  if (Body2D* body = fairyRigidbody.get()) {
    // Static before she is placed, so that gravity cannot pull her off the start while she waits
    // for a launch.
    body->setType(BodyType::Static);
    body->stop();
  }
  if (SkeletonAnimation* f = fairy.get()) f->transform().setPosition(startFairyPosition);
  if (BoxCollider2D* grip = ropeCollider.get()) {
    Tween::killTweensOf(grip->transform());
    grip->transform().setPosition(startRopePosition);
  }
  setAnimation("idle");
  isTaping = isPulling = isFalling = doNormalize = isFlying = flyingStatus = fallingStatus = false;
  // Not the same flag as isFalling, which differs only in case. This one records that the falling
  // wind has started and holds until the landing, while isFalling ends where the guided descent
  // begins.
  isfalling = false;
  idleStatus = true;
  // The bounds are mirrored around world x = 0. With the right edge at 8 they start at -4 and 4,
  // and the first onUpdate widens them to -6 and 6.
  maxX = screenRightX() * 0.5f;
  minX = -maxX;
  // Every trail starts clean, also the ones a visit before left half collected.
  for (int i = 0; i < static_cast<int>(rastroContent.size()); ++i) resetTrail(i);
  changeTrail(false);
  if (AudioSource* wind = air.get()) {
    Tween::killTweensOf(*wind);
    wind->stop();
  }
  if (AudioSource* whoosh = rise.get()) whoosh->stop();
  restartTutorial();
}

// Gives the shared camera back: following ends, the position from onCreate and the resting zoom
// return, and the phone case is shown again. The hint is stopped too, so it cannot appear after
// the visit.
void GameControllerFairyTail::Exit() {
  if (FollowCamera* helper = followCamera.get()) {
    helper->setEnabled(false);
    helper->target.reset();
    helper->reset();
    helper->transform().setPosition(cameraStartPosition);
  }
  hideMinigame();
  if (Object* frame = phoneCase.get()) frame->setActive(true);
  if (Camera* c = cam()) {
    Tween::killTweensOf(*c);
    c->orthographicSize = STARTORTHOSIZE;
  }
  if (AudioSource* wind = air.get()) Tween::killTweensOf(*wind);
  hideHand();
  stopRoutine("startTutorial");
}

void GameControllerFairyTail::resetTrail(int index) {
  if (index < 0 || index >= static_cast<int>(rastroContent.size())) return;
  for (const auto& star : rastroContent[static_cast<std::size_t>(index)])
    if (StarPoint* s = star.get()) s->resetValues();
}

// Picks a random trail to show. With resetShown the previous trail gets its stars back and is
// hidden; without it, every trail but the picked one is hidden, whatever lastIndex says.
void GameControllerFairyTail::changeTrail(bool resetShown) {
  if (starsRastro.empty()) return;
  const int a = world().random().rangeInt(0, static_cast<int>(starsRastro.size()) - 1);
  if (Object* shown = starsRastro[static_cast<std::size_t>(a)].get()) shown->setActive(true);
  if (resetShown) resetTrail(lastIndex);
  // The same trail can be drawn twice in a row; comparing with a then keeps it visible instead of
  // hiding the trail just shown.
  if (lastIndex >= 0 && lastIndex < static_cast<int>(starsRastro.size()))
    if (Object* last = starsRastro[static_cast<std::size_t>(lastIndex)].get()) last->setActive(lastIndex == a);
  lastIndex = a;
  // Init shows one trail and hides every other.
  if (!resetShown)
    for (int i = 0; i < static_cast<int>(starsRastro.size()); ++i)
      if (Object* t = starsRastro[static_cast<std::size_t>(i)].get()) t->setActive(i == a);
}

void GameControllerFairyTail::hideHand() {
  if (Object* hand = handTutorial.get()) {
    // The hint tween loops without end, so hiding the hand alone would not stop it.
    Tween::killTweensOf(hand->transform());
    hand->setActive(false);
  }
}

// Starts the idle wait from zero; the pending routine is stopped first so that two hints never run
// together.
void GameControllerFairyTail::restartTutorial() {
  stopRoutine("startTutorial");
  hideHand();
  startRoutine(startTutorial(), "startTutorial");
}

// Turns a pull into an upward force from its average speed. 2 units in 0.5 seconds is 4 units per
// second, giving 120 before the clamp to MINFORCE and MAXFORCE.
float GameControllerFairyTail::launchForce(float distance, float seconds) const {
  // A pull begun and released between two updates has a time of 0, so one frame's time stands in
  // for it. If that is 0 as well, the speed is 0 and the force is the lowest allowed.
  if (!(seconds > 0)) seconds = world().time().deltaTime;
  float speed = seconds > 0 ? distance / seconds : 0;
  if (!std::isfinite(speed)) speed = 0;
  return std::clamp(speed * kForcePerSpeed, MINFORCE, MAXFORCE);
}

void GameControllerFairyTail::touchBegan(int, Vec2 point) {
  isTaping = true;
  BoxCollider2D* grip = ropeCollider.get();
  SkeletonAnimation* f = fairy.get();
  // The exact float comparison works because Init and the landing copy startFairyPosition onto her
  // unchanged. It keeps the rope from being pulled while she is in the air.
  if (grip && f && grip->containsPoint(point) && f->transform().position().y == startFairyPosition.y) {
    Transform& t = grip->transform();
    Tween::killTweensOf(t);
    t.setPosition(startRopePosition);
    timePulling = 0;
    startRopeTouch = point;
    ropeMaxXPos = point.x + kRopeReach;
    // Keeps the offset between finger and grip so that the grip does not jump under the finger. A
    // grip at x = 2 touched at 2.3 has offset -0.3 and may travel as far as 3.3.
    deltaPosXRope = t.position().x - point.x;
    isPulling = true;
  } else {
    isPulling = false;
  }
  if (!doNormalize) tapPosition = point;
}

void GameControllerFairyTail::touchMoved(int, Vec2 point) {
  if (isPulling)
    if (BoxCollider2D* grip = ropeCollider.get()) {
      Transform& t = grip->transform();
      Vec3 p = t.position();
      // The right end first: a grip taken left of its rest can still not go left of it.
      p.x = std::max(std::min(point.x + deltaPosXRope, ropeMaxXPos), startRopePosition.x);
      t.setPosition(p);
    }
  if (!doNormalize) tapPosition = point;
}

// Any release of a held grip launches, even a plain tap: its distance is 0, and launchForce raises
// the result to MINFORCE. The trail changes with each launch.
void GameControllerFairyTail::touchEnded(int, Vec2 point) {
  isTaping = false;
  if (isPulling) {
    isPulling = false;
    // Measured between the finger's first and last points in any direction, so a pull beyond the
    // grip's limit still adds force.
    const float distance = Vec2::distance(startRopeTouch, point);
    swipeVelocity = timePulling > 0 ? distance / timePulling : 0;
    if (BoxCollider2D* grip = ropeCollider.get()) Tween::moveXTo(grip->transform(), startRopePosition.x, kRopeBackTime);
    const float force = launchForce(distance, timePulling);
    Log::info(logPrefix() + "launch, force " + std::to_string(static_cast<int>(force)));
    doFairyMagic(force);
    changeTrail(true);
  }
  if (!doNormalize) tapPosition = point;
}

// Starts a flight with the force as given; the limits are applied in launchForce, so a direct
// caller must keep within them. Animation, zoom and hint follow in the next onUpdate, which sees
// isFlying.
void GameControllerFairyTail::doFairyMagic(float flyForce) {
  if (Body2D* body = fairyRigidbody.get()) {
    // Must come before the force, since a static body does not move under one.
    body->setType(BodyType::Dynamic);
    body->addForce(Vec2{0, flyForce}, ForceMode::Force);
  }
  isFalling = false;
  isFlying = true;
  idleStatus = false;
  startRoutine(playSound(wohoo, kCheerDelay), "playSound");
  if (AudioSource* spring = boing.get()) spring->play();
  if (AudioSource* whoosh = rise.get()) whoosh->play();
  if (AudioSource* wind = air.get()) wind->stop();
}

// Runs one frame of the flight. The step order matters: the phase flags are changed first, then
// she is moved, and the animation and camera react last to the flags as they now stand. Without a
// fairy or a body nothing runs.
void GameControllerFairyTail::onUpdate() {
  SkeletonAnimation* f = fairy.get();
  Body2D* body = fairyRigidbody.get();
  if (!f || !body) return;
  const float dt = world().time().deltaTime;
  Transform& t = f->transform();

  // 1. The flight bounds only grow.
  const float x = screenRightX() * 0.5f + 2;
  // The view widens as the camera zooms out, and the bounds widen with it. They keep that width
  // when the zoom returns, so she is not pushed inward on the way down.
  if (maxX < x) {
    maxX = x;
    minX = -x;
  }
  Vec2 v = body->velocity();
  Vec3 at = t.position();

  // 2. The falling wind, once a real climb turns into a fall.
  if (v.y < 0 && !isfalling && at.y > startFairyPosition.y + kWindHeight) {
    isfalling = true;
    isFlying = false;
    if (AudioSource* whoosh = rise.get()) whoosh->stop();
    if (AudioSource* wind = air.get()) {
      Tween::killTweensOf(*wind);
      // Starts from silence so that the wind swells during the fall.
      wind->volume = 0;
      wind->play();
      Tween::volumeTo(*wind, 1, kWindFadeIn);
    }
  }

  // 3. The camera's target follows her height.
  if (Object* point = follower.get()) {
    Vec3 p = point->transform().position();
    point->transform().setPosition(Vec3{p.x, at.y, p.z});
  }

  // 4. Falling, and below the guiding height the guided descent.
  if (!isFalling && v.y < 0 && !doNormalize) {
    isFalling = true;
    isFlying = false;
  }
  if (isFalling && normalizePosition && at.y <= normalizePosition->transform().position().y) {
    // The descent is blended from this point, so it is stored once, on the frame the guiding
    // begins. Clearing isFalling here also lets step 10 return her to the idle animation.
    startLerpPosition = at;
    originalDistance = at.y - startFairyPosition.y;
    isFalling = false;
    doNormalize = true;
    // Sideways speed would work against the guided x; the fall speed is kept.
    v.x = 0;
    body->setVelocity(v);
  }

  if (doNormalize) {
    // 5. Back over the launcher as she comes down, and the landing.
    const float s = originalDistance > 0 ? 1 - (at.y - startFairyPosition.y) / originalDistance : 1;
    // The blend follows height, not time. Starting 4 units up, at 1 unit up s is 1 - 1/4 = 0.75,
    // so she is three quarters of the way back to the launcher. With no height left, s is 1.
    Vec3 guided = lerp(startLerpPosition, startFairyPosition, clamp01(s));
    // Only x and z are guided; y stays with the physics, so she keeps falling naturally.
    t.setPosition(Vec3{guided.x, at.y, guided.z});
    if (at.y <= startFairyPosition.y) {
      doNormalize = false;
      body->stop();
      // Being static again holds her on the spot and also switches off the steering branch below.
      body->setType(BodyType::Static);
      t.setPosition(startFairyPosition);
      isfalling = false;
      startRoutine(playSound(land, 0), "playSound");
      if (AudioSource* wind = air.get()) {
        Tween::killTweensOf(*wind);
        wind->stop();
      }
      Log::info(logPrefix() + "landed");
    }
  } else if (body->bodyType == BodyType::Dynamic) {
    // 6. Steering by tilt and by a finger held to one side.
    v = body->velocity();
    // Tilt adds speed gradually, scaled by frame time. A held finger adds to it or, within the
    // dead zone, sets the sideways speed to 0: with her at x = 1, a finger at 1.2 stops her and
    // one at 1.3 pushes right.
    if (Input* input = Input::of(world())) v.x += dt * input->acceleration().x * FAIRYFORCE;
    if (isTaping) {
      if (std::fabs(tapPosition.x - at.x) > kSteerDeadZone)
        v.x += FAIRYFORCE * dt * (tapPosition.x > at.x ? 1.0f : -1.0f);
      else
        v.x = 0;
    }
    v.x = std::clamp(v.x, -FAIRYFORCE, FAIRYFORCE);
    if (at.x > maxX) {
      // Putting her back on the bound and clearing the sideways speed keeps her from pressing on
      // past it.
      t.setPosition(Vec3{maxX, at.y, at.z});
      v.x = 0;
    } else if (at.x < minX) {
      t.setPosition(Vec3{minX + kBoundsMargin, at.y, at.z});
      v.x = 0;
    }
    body->setVelocity(v);
  }

  // 7.
  if (isPulling) timePulling += dt;

  Camera* c = cam();
  // 8. Entering the flight.
  if (isFlying && !flyingStatus) {
    setAnimation("flying");
    flyingStatus = true;
    if (c) {
      Tween::killTweensOf(*c);
      Tween::orthoSizeTo(*c, FLYTORTHOSIZE, kFlyZoomTime);
    }
    stopRoutine("startTutorial");
    hideHand();
  }
  // 9. Entering the fall.
  if (isFalling && !fallingStatus) {
    setAnimation("descending");
    fallingStatus = true;
  }
  // 10. Back to rest (from the frame the guided descent begins): the zoom back lasts until the landing.
  if (!isFlying && !isFalling && !idleStatus) {
    setAnimation("idle");
    const Vec2 now = body->velocity();
    // Remaining height over fall speed: 3 units up at 6 units per second down gives 0.5 seconds. A
    // speed of 0 gives infinity or NaN, which the next line turns into an immediate zoom.
    float seconds = (t.position().y - startFairyPosition.y) / -now.y;
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    if (c) {
      Tween::killTweensOf(*c);
      Tween::orthoSizeTo(*c, STARTORTHOSIZE, seconds);
    }
    idleStatus = true;
    flyingStatus = false;
    fallingStatus = false;
    restartTutorial();
  }
}

// Plays a clip on the controller's own source after a delay. The cheer and the landing sound share
// that source, so a later clip replaces the earlier one.
Routine GameControllerFairyTail::playSound(AudioClipRef clip, float time) {
  co_await wait(time);
  if (AudioSource* own = Audio.get(); own && clip) {
    own->clip = clip;
    own->play();
  }
}

Routine GameControllerFairyTail::startTutorial() {
  co_await wait(kHintDelay);
  // Read after the wait, because the hand may have gone in the meantime.
  if (Object* hand = handTutorial.get()) {
    hand->setActive(true);
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    t.setPosition(startHandPosition);
    // Each loop jumps back to the start height and rises again, showing one direction only, until
    // hideHand kills the tween.
    Tween::moveYTo(t, startHandPosition.y + kHintRise, kHintTime).loops(kInfiniteLoops, LoopType::Restart);
  }
}

// Uses a restart, so a second call during the fade begins it again instead of running two exits.
void GameControllerFairyTail::exitFade() { restartRoutine(starFade(), "starFade"); }

// Shows the fade overlay, waits half a second, hides it and then asks the hub for game 0. Without
// an overlay the wait and the exit still happen; without a hub only a warning is logged.
Routine GameControllerFairyTail::starFade() {
  if (Animator* overlay = fade.get()) {
    overlay->object().setActive(true);
    overlay->play("fade");
  }
  co_await wait(kFadeTime);
  if (Animator* overlay = fade.get()) overlay->object().setActive(false);
  if (Game* hub = game.get())
    hub->selectGame(0);
  else
    logWarning("has no hub to go back to the menu");
}

}  // namespace vb
