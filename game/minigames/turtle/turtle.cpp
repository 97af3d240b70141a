/*
 * Runs the turtle as a set of named routines that hand over to each other, with move, isTouched
 * and isRebound telling the per-frame and physics callbacks what to do. walkingTurtle picks a
 * target and sets move, onUpdate covers the ground and starts the next walk. A grab stops these
 * sequences and hides the turtle; the release starts dizzyTurtle directly or reboundTurtle, whose
 * slide onPhysicsStep watches until it ends in dizzyTurtle. dizzyTurtle and hideForTime both lead
 * back to walkingTurtle, so each stops a running walk by name before starting one.
 */
#include "game/minigames/turtle/turtle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/wait.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_handler.h"

namespace vb {

float Turtle::movementSpeed = 0.5f;

VB_REFLECT(Turtle) {
  r.field("TurtleAnimation", &Turtle::TurtleAnimation)
      .field("objectAngle", &Turtle::objectAngle)
      .field("audioClipWalk", &Turtle::audioClipWalk)
      .field("audioClipDizzy", &Turtle::audioClipDizzy)
      .field("audioClipBounce", &Turtle::audioClipBounce)
      .field("audioClipAngry", &Turtle::audioClipAngry)
      .field("boingsAudio", &Turtle::boingsAudio)
      .field("plopClip", &Turtle::plopClip)
      .field("paws", &Turtle::paws)
      .field("boings", &Turtle::boings)
      .method("resetTurtle", &Turtle::resetTurtle)
      .method("hidePaw", &Turtle::hidePaw)
      .method("hideAll", &Turtle::hideAll)
      .method("showAll", &Turtle::showAll)
      .method("playRandomAudio", &Turtle::playRandomAudio)
      .method("walkingTurtle", &Turtle::walkingTurtle)
      .method("wait", &Turtle::wait)
      .method("reboundTurtle", &Turtle::reboundTurtle)
      .method("dizzyTurtle", &Turtle::dizzyTurtle)
      .method("playAnimation", &Turtle::playAnimation)
      .method("hideForTime", &Turtle::hideForTime)
      .method("Keephide", &Turtle::Keephide);
}

// The member routine `wait` hides vb::wait inside this class, so waits are written vb::wait.
namespace {
const char* kTurtleName = "Turtle";
const char* kPawName = "Paw";
constexpr float kHoldInterval = 0.3f;  // seconds between the finger's two remembered points
constexpr float kTurnTime = 1;         // seconds to face a new heading
constexpr float kChooseWait = 0.8f;    // seconds before a heading is drawn
// Must stay above STOP_DISTANCE: onUpdate stops moving at 1.8 or less, and this larger bound makes
// sure that the walk then counts as ended.
constexpr float kWalkEnd = 2;          // a walk ends once the wall is this close
// A slide at speed 10 along one axis falls below kRestSpeed after about 228 steps, since 10 x
// 0.98^228 is just under 0.1.
constexpr float kDamping = 0.98f;      // kept of the slide's speed per physics step
constexpr float kRestSpeed = 0.1f;     // below this on both axes the slide is over
constexpr float kHeldScale = 0.8f;
constexpr float kPutDownScale = 0.7f;
constexpr float kFlingSettle = 0.2f;  // seconds after the push before the slide is watched
constexpr float kDizzyPause = 0.1f;   // seconds
constexpr float kSulkTime = 1;        // seconds in the shell, and angry, after a paw tap
constexpr float kTwoPi = 2 * kPi;
}  // namespace

void Turtle::onCreate() {
  startTurtlePosition = transform().position();
  startScale_ = transform().localScale();
  audio = object().getComponent<AudioSource>();
  if (!TurtleAnimation) TurtleAnimation = object().getComponentInChildren<SkeletonAnimation>(true);
  if (!body()) Log::error("Turtle '" + object().name() + "': needs a Body2D on its object");
  if (audioClipBounce.size() < 2) Log::warning("Turtle '" + object().name() + "': needs two audioClipBounce");
}

void Turtle::onStart() {
  // A resetTurtle before the first frame has already started a walk; a second begin would run two
  // at once.
  if (!isRoutineRunning("walkingTurtle")) begin();
}

void Turtle::restart(Routine routine, const char* name) {
  stopRoutine(name);
  startRoutine(std::move(routine), name);
}

Body2D* Turtle::body() const { return object().getComponent<Body2D>(); }

// Starts a walk without stopping an old one, so callers make sure that none is running.
void Turtle::begin() {
  isRebound = false;
  isTouched = false;
  // begin runs on every reset, and without this flag each visit would add the handlers again and
  // report a touch several times.
  if (!subscribed_) {
    if (auto* handler = object().getComponent<TouchHandler>()) {
      handler->touchBegan.add(this, &Turtle::touchBegan);
      handler->touchMoved.add(this, &Turtle::touchMoved);
      handler->touchEnded.add(this, &Turtle::touchEnded);
      subscribed_ = true;
    } else {
      Log::error("Turtle '" + object().name() + "': needs a TouchHandler on its object");
    }
  }
  Transform& t = transform();
  Tween::killTweensOf(t);
  t.setPosition(startTurtlePosition);
  t.setEulerAngles({0, 0, 0});
  setAnimation("idle", true);
  startRoutine(walkingTurtle(), "walkingTurtle");
}

void Turtle::resetTurtle() {
  // Every sequence of the last visit ends first, so the new walk is the only one.
  stopAllRoutines();
  // onUpdate must not go on towards the old wall point while the new walk is still choosing its
  // heading.
  move = false;
  stopBody();
  transform().setLocalScale(startScale_);
  if (AudioSource* own = audio.get()) {
    own->stop();
    // The walk sound loops on this same source; bounce and dizzy clips played later must sound
    // once.
    own->loop = false;
  }
  begin();
}

void Turtle::setAnimation(const char* name, bool loop) {
  if (SkeletonAnimation* skeleton = TurtleAnimation.get()) skeleton->setAnimation(0, name, loop);
}

void Turtle::stopBody() {
  if (Body2D* b = body()) {
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
  }
}

// Replaces whatever the turtle's own source was playing and returns the clip's length in seconds.
// With no source nothing plays, but the length is still given, or 0 for an empty clip.
float Turtle::playAudioClip(const AudioClipRef& clip) {
  AudioSource* own = audio.get();
  if (!own) return clip ? clip->length() : 0;
  own->clip = clip;
  own->play();
  return own->clipLength();
}

void Turtle::playRandomAudio() {
  AudioSource* source = boingsAudio.get();
  if (!source || boings.empty()) return;
  source->clip = boings[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(boings.size()) - 1))];
  source->play();
}

Routine Turtle::walkingTurtle() {
  co_await vb::wait(kChooseWait);
  setAnimation("idle", true);
  float angle = 0;
  while (angle <= 0 || angle >= kTwoPi) angle = world().random().range(0, kTwoPi);
  walkDirection = {std::cos(angle), std::sin(angle)};
  const Vec2 here = transform().position().xy();
  walkHit = Physics2D::raycast(here, walkDirection, RAY_LENGTH, PEN_MASK);
  distance = Vec2::distance(walkHit.point, here);
  // With no wall hit there is nowhere to walk to: draw again rather than stand still for good.
  if (distance > MIN_WALK && walkHit) {
    // The turtle's art faces up at rotation 0, hence the 90 degrees taken off: a heading straight
    // up (90) needs no turn, one to the right (0) needs -90.
    const float degrees = angle * kRadToDeg - 90;
    if (Object* helper = objectAngle.get()) helper->transform().setEulerAngles({0, 0, degrees});
    Tween::rotateTo(transform(), {0, 0, degrees}, kTurnTime);
    if (AudioSource* own = audio.get()) {
      own->clip = audioClipWalk;
      own->loop = true;
      own->play();
    }
    // Set only now that walkHit and distance describe the new walk, because onUpdate reads both.
    // With the wall 5 away the turtle covers 3.2 units, about 6.4 seconds at speed 0.5.
    move = true;
    setAnimation("walking", true);
    co_return;
  }
  if (AudioSource* own = audio.get()) own->stop();
  // The redraw is a fresh routine, so it waits kChooseWait again before choosing.
  startRoutine(walkingTurtle(), "walkingTurtle");
}

void Turtle::onUpdate() {
  if (!move) return;
  const Vec2 target = walkHit.point;
  // The target is the wall point itself; the walk is cut short by distance, which is measured
  // again after each step.
  if (distance > STOP_DISTANCE && !isTouched) {
    Transform& t = transform();
    Vec3 p = t.position();
    p = moveTowards(p, {target.x, target.y, p.z}, movementSpeed * world().time().deltaTime);
    t.setPosition(p);
    distance = Vec2::distance(target, p.xy());
  } else if (distance <= kWalkEnd) {
    move = false;
    if (AudioSource* own = audio.get()) own->stop();
    stopRoutine("walkingTurtle");
    startRoutine(walkingTurtle(), "walkingTurtle");
  }
}

void Turtle::onPhysicsStep() {
  if (!isRebound) return;
  Body2D* b = body();
  if (!b) return;
  const Vec2 v = b->velocity();
  // One fast axis is enough to keep the slide going, and spin is damped along with it. Only when
  // both axes are slow does the turtle stop.
  if (std::fabs(v.x) > kRestSpeed || std::fabs(v.y) > kRestSpeed) {
    b->setVelocity(v * kDamping);
    b->setAngularVelocity(b->angularVelocity() * kDamping);
    return;
  }
  // Cleared before dizzyTurtle starts, so the following physics steps do not start it again.
  isRebound = false;
  stopBody();
  startRoutine(dizzyTurtle(), "dizzyTurtle");
}

void Turtle::touchBegan(int, Vec2 point) {
  // The name of the object under the finger decides: the shell picks the turtle up, a paw makes it
  // sulk, and anything else is ignored.
  Collider* hit = Physics2D::overlapPoint(point);
  if (!hit) return;
  const std::string& name = hit->object().name();
  if (name == kTurtleName) {
    if (AudioSource* plop = plopClip.get()) plop->play();
    isRebound = false;
    // A grab within kFlingSettle of a fling would otherwise have isRebound switched on while the
    // turtle is in the hand.
    stopRoutine("reboundTurtle");
    stopRoutine("walkingTurtle");
    stopRoutine("dizzyTurtle");
    // A sulk under way would bring the turtle out of its shell in the hand and start a second walk.
    stopRoutine("hideForTime");
    startPos = point;
    // A tap with no move in between measures from this grab, not from the last one.
    endPos = point;
    restart(wait(), "wait");
    // The source may still be set to loop from the walk, and the dizzy clip after the release uses
    // it too.
    if (AudioSource* own = audio.get()) own->loop = false;
    move = false;
    stopBody();
    hideAll();
    isTouched = true;
    Vec3 s = transform().localScale();
    transform().setLocalScale({kHeldScale, kHeldScale, s.z});
  } else if (name == kPawName) {
    hidePaw();
  }
}

void Turtle::touchMoved(int, Vec2 point) {
  if (!isTouched) return;
  // The unclamped finger is remembered, so travel is measured from the finger and not the turtle.
  // A finger at x 2.4 holds the turtle at 1.5 while endPos.x stays 2.4.
  endPos = point;
  Transform& t = transform();
  t.setPosition(
      {std::clamp(point.x, HELD_MIN_X, HELD_MAX_X), std::clamp(point.y, HELD_MIN_Y, HELD_MAX_Y), t.position().z});
  // Velocity picked up while held would carry the turtle away from the finger.
  stopBody();
}

// Moves startPos up to endPos every kHoldInterval, so a finger that rests before lifting leaves no
// travel and counts as a gentle release. It has no end of its own; touchEnded or a reset stops it.
Routine Turtle::wait() {
  for (;;) {
    co_await vb::wait(kHoldInterval);
    startPos = endPos;
  }
}

void Turtle::touchEnded(int, Vec2 point) {
  if (!isTouched) return;
  stopRoutine("wait");
  // The field is borrowed here for finger travel; walkingTurtle measures it anew before move is
  // set. From (0, 0) to (1.2, 0) gives 1.2, a fling; to (0.8, 0) gives 0.8, a put-down.
  distance = Vec2::distance(startPos, endPos);
  endTouch = point;
  Vec3 s = transform().localScale();
  transform().setLocalScale({kPutDownScale, kPutDownScale, s.z});
  isTouched = false;
  if (distance > FLING_DISTANCE) {
    // showAll is not called here, so the turtle slides in its shell until dizzyTurtle changes the
    // animation.
    restart(reboundTurtle(), "reboundTurtle");
  } else {
    showAll();
    restart(dizzyTurtle(), "dizzyTurtle");
    stopBody();
  }
}

Routine Turtle::reboundTurtle() {
  // Direction and strength come from where the finger lifted, not from how it moved: a release at
  // (1, 2) pushes with (550, 1100).
  const Vec2 force = endTouch * FLING_FORCE;
  Log::info("Turtle '" + object().name() + "': flung by (" + std::to_string(force.x) + ", " + std::to_string(force.y) +
            ")");
  if (Body2D* b = body()) b->addForce(force);
  // The body was at rest in the hand. If onPhysicsStep watched at once, it could find that speed
  // still below kRestSpeed and end the slide before it began.
  co_await vb::wait(kFlingSettle);
  isRebound = true;
}

void Turtle::onCollisionEnter(const Collision&) {
  // Contacts while walking, held or settling after the push stay silent.
  if (isTouched || !isRebound || audioClipBounce.empty()) return;
  // The highest index to draw: 1 with two or more clips, 0 with a single one.
  const int last = std::min(1, static_cast<int>(audioClipBounce.size()) - 1);
  playAudioClip(audioClipBounce[static_cast<std::size_t>(world().random().rangeInt(0, last))]);
}

Routine Turtle::dizzyTurtle() {
  Log::info("Turtle '" + object().name() + "': dizzy");
  if (audioClipDizzy) playAudioClip(audioClipDizzy);
  // Waits for the whole confused animation, so the next walk starts only after the turtle has
  // recovered.
  co_await playAnimation();
  co_await vb::wait(kDizzyPause);
  stopRoutine("walkingTurtle");
  startRoutine(walkingTurtle(), "walkingTurtle");
}

Routine Turtle::playAnimation() {
  setAnimation("confused", false);
  // Without a skeleton there is nothing to wait for, and the sequence goes straight on.
  if (SkeletonAnimation* skeleton = TurtleAnimation.get()) co_await untilComplete(*skeleton);
  setAnimation("idle", true);
}

void Turtle::hidePaw() {
  if (AudioSource* boing = boingsAudio.get()) boing->play();
  stopRoutine("walkingTurtle");
  restart(hideForTime(), "hideForTime");
}

Routine Turtle::hideForTime() {
  move = false;
  if (AudioSource* own = audio.get()) own->stop();
  setAnimation("hide", false);
  SkeletonAnimation* skeleton = TurtleAnimation.get();
  // Lets the pull into the shell finish before the hidden pose replaces it.
  co_await vb::wait(skeleton ? skeleton->animationDuration("hide") : 0);
  setAnimation("hided", false);
  co_await vb::wait(kSulkTime);
  setAnimation("angry", false);
  if (AudioSource* angry = audioClipAngry.get()) angry->play();
  co_await vb::wait(kSulkTime);
  setAnimation("idle", true);
  stopRoutine("walkingTurtle");
  startRoutine(walkingTurtle(), "walkingTurtle");
}

void Turtle::hideAll() { restart(Keephide(), "Keephide"); }

// Unlike hideForTime this ends in the hidden pose and starts no walk; the release decides what
// follows.
Routine Turtle::Keephide() {
  if (AudioSource* own = audio.get()) own->stop();
  setAnimation("hide", false);
  SkeletonAnimation* skeleton = TurtleAnimation.get();
  co_await vb::wait(skeleton ? skeleton->animationDuration("hide") : 0);
  setAnimation("hided", false);
}

void Turtle::showAll() {
  // After a short hold Keephide may still be waiting, and would put the turtle back in its shell
  // over the idle animation.
  stopRoutine("Keephide");
  stopRoutine("hideForTime");
  setAnimation("idle", true);
}

}  // namespace vb
