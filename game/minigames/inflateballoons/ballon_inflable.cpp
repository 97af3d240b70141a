/*
 * Works both as the balloon fixed to the pump and as each copy it releases, with flow telling
 * which part an instance plays. Strokes reach the pump's balloon through respire, which adds air
 * until it is full, then spawns a copy, starts one of three endings on it and empties itself for
 * the next round. onUpdate picks the visible look from airOnBallon and flow on each frame, so the
 * other methods mostly just set those two. A copy removes itself: after its burst sound, at the
 * end of its escape, or on touching the kill wall.
 */
#include "game/minigames/inflateballoons/ballon_inflable.h"

#include <algorithm>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/follow_points.h"
#include "game/minigames/catchingpug/spawn_objects.h"

namespace vb {

VB_REFLECT(BallonInflable) {
  r.field("follower", &BallonInflable::follower)
      .field("ballonParent", &BallonInflable::ballonParent)
      .field("inflateClip", &BallonInflable::inflateClip)
      .field("explosionClip", &BallonInflable::explosionClip)
      .field("desInflateClip", &BallonInflable::desInflateClip)
      .field("audioSource", &BallonInflable::audioSource)
      .field("particles", &BallonInflable::particles)
      .field("colors", &BallonInflable::colors)
      .field("airOnBallon", &BallonInflable::airOnBallon)
      .field("flow", &BallonInflable::flow)
      .field("maxSize", &BallonInflable::maxSize)
      .field("minCourseSpeed", &BallonInflable::minCourseSpeed)
      .method("respire", &BallonInflable::respire)
      .method("resetColor", &BallonInflable::resetColor)
      .method("onTouch", &BallonInflable::onTouch)
      .method("moveVibration", &BallonInflable::moveVibration)
      .method("exploteBallon", &BallonInflable::exploteBallon)
      .method("startCourseDestroy", &BallonInflable::startCourseDestroy);
}

namespace {
constexpr float kInflateTime = 0.2f;        // seconds of the bouncy growth of a stroke
constexpr float kFlyStartAngle = 112.503f;  // degrees: the flying balloon swings up from here
constexpr float kFlyAngle = 90;             // degrees
constexpr float kSwingTime = 0.1f;          // seconds
constexpr int kPushMinX = -24, kPushMaxX = -5, kPushMinY = -9, kPushMaxY = 0;  // the flying balloon's push
constexpr float kEscapeTime = 3.5f;                                            // seconds the escape lasts
constexpr float kEscapeBraking = 3;  // world units per second lost each second
constexpr int kBuzzes = 20;
constexpr float kBuzzInterval = 0.1f;  // seconds
constexpr int kBuzzMilliseconds = 500;
}  // namespace

void BallonInflable::onCreate() {
  points.clear();
  // The order of follower's children is the order in which the path is travelled.
  if (Object* path = follower.get())
    for (const auto& point : path->children()) points.emplace_back(point.get());
  followPoints = object().getComponent<FollowPoints>();
  rigidbody = object().getComponent<Body2D>();
  ballonStatus.clear();
  for (std::size_t i = 0; i < 3; ++i) {
    Object* child = object().child(i);
    auto* look = child ? child->getComponent<SpriteRenderer>() : nullptr;
    if (!look) Log::error("BallonInflable '" + object().name() + "': child " + std::to_string(i) + " needs a sprite");
    // An entry is added even when the sprite is missing, so index 0, 1 and 2 keep meaning small,
    // big and escaping.
    ballonStatus.emplace_back(look);
  }
}

void BallonInflable::show(std::size_t look, bool on) {
  if (look >= ballonStatus.size()) return;
  // Switches the object only when its state differs, because onUpdate asks for this on each frame.
  if (SpriteRenderer* sprite = ballonStatus[look].get(); sprite && sprite->object().activeSelf() != on)
    sprite->object().setActive(on);
}

void BallonInflable::onUpdate() {
  // Air of -1 falls outside both ranges, so a released balloon shows the big look only while flow
  // is kFlying.
  show(0, airOnBallon >= 0 && airOnBallon < 30);
  show(1, (airOnBallon >= 30 && airOnBallon < 100) || flow == kFlying);
  show(2, flow == kEscaping);
  if (flow != kEscaping) return;
  // The whistle fades with the size: an escape begun at scale 3.8 plays at volume 0.5 once it has
  // shrunk to 1.9. A maxSize of 0 gives silence instead of a division by zero.
  if (AudioSource* source = audioSource.get())
    source->volume = maxSize > 0 ? std::clamp(transform().localScale().x / maxSize, 0.0f, 1.0f) : 0;
  if (FollowPoints* path = followPoints.get())
    path->speed = std::max(minCourseSpeed, path->speed - kEscapeBraking * world().time().deltaTime);
}

// From 10 units of air the strokes give 16, 22 and so on up to 76, and the twelfth reaches 82 and
// releases the balloon. The target scale comes from the air and not from the present scale, so
// quick strokes add up correctly even when they cut a growth short.
void BallonInflable::respire() {
  airOnBallon += kStroke;
  Transform& t = transform();
  if (airOnBallon < kFull) {
    Tween::killTweensOf(t);
    // 16 units give a scale of 1.56, and 76 units give 3.66.
    const float s = airOnBallon * UNITAIR + 1;
    Tween::scaleTo(t, Vec3{s, s, s}, kInflateTime).ease(Ease::InOutBounce);
    if (AudioSource* source = audioSource.get(); source && inflateClip) source->playOneShot(inflateClip);
    return;
  }
  // A growth still running from the last stroke would otherwise undo the zero scale set below.
  Tween::killTweensOf(t);
  // One of bursting, escaping or flying, both ends included. It is drawn before the spawn because
  // startCourse does not set flow, while the escape in onUpdate runs only with kEscaping.
  flow = world().random().rangeInt(kBursting, kFlying);
  Object* copy = SpawnObjects::Spawn(&object(), t.position(), ballonParent.get());
  // The copy starts as the pump's balloon looked, turned as it was.
  if (copy) copy->transform().setEulerAngles(Vec3{0, 0, t.eulerAngles().z});
  if (auto* released = copy ? copy->getComponent<BallonInflable>() : nullptr) {
    Log::info(std::string("BallonInflable: a balloon ") + (flow == kFlying     ? "flies away"
                                                           : flow == kEscaping ? "escapes"
                                                                               : "bursts"));
    if (flow == kFlying)
      released->ballonSucces();
    else if (flow == kEscaping)
      released->startCourse();
    else
      released->explote();
  }
  // The pump's balloon starts again even if no copy could be made. It stays at scale 0 until the
  // next stroke, which grows it to 1.56.
  t.setLocalScale(Vec3{0, 0, 0});
  resetColor();
  airOnBallon = 10;
  flow = kOnPump;
}

// One draw serves all the looks, so the colour does not change when the balloon passes from small
// to big. With no colours set, the sprites keep theirs.
void BallonInflable::resetColor() {
  if (colors.empty()) return;
  const Color c = colors[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(colors.size()) - 1))];
  for (const auto& look : ballonStatus)
    if (SpriteRenderer* sprite = look.get()) sprite->color = c;
}

void BallonInflable::ballonSucces() {
  flow = kFlying;
  // Comes before the push, because a body that is not dynamic does not respond to forces.
  if (Body2D* body = rigidbody.get()) body->setType(BodyType::Dynamic);
  Transform& t = transform();
  t.setLocalEulerAngles(Vec3{0, 0, kFlyStartAngle});
  Tween::localRotateTo(t, Vec3{0, 0, kFlyAngle}, kSwingTime);
  Random& random = world().random();
  // Each draw of x is negative and y is at most 0, so the push goes to the left and never upwards.
  if (Body2D* body = rigidbody.get())
    body->addForce(Vec2{static_cast<float>(random.rangeInt(kPushMinX, kPushMaxX)),
                        static_cast<float>(random.rangeInt(kPushMinY, kPushMaxY))});
  airOnBallon = -1;
}

void BallonInflable::startCourse() {
  if (FollowPoints* path = followPoints.get()) {
    path->setPoints(points);
    path->Play();
  }
  if (AudioSource* source = audioSource.get()) {
    source->clip = desInflateClip;
    source->loop = true;
    source->play();
  }
  // Taken before the shrinking starts, as it is the full volume mark for onUpdate.
  maxSize = transform().localScale().x;
  Tween::scaleTo(transform(), Vec3{0, 0, 0}, kEscapeTime);
  // Waits as long as the shrinking lasts, so the balloon is removed when it has reached scale 0.
  startRoutine(startCourseDestroy(), "startCourseDestroy");
  startRoutine(moveVibration(), "moveVibration");
}

// The calls spread over 2 s. Each asks for 500 ms but the next follows after 100 ms, so the buzz
// feels continuous, and it ends before the 3.5 s escape does.
Routine BallonInflable::moveVibration() {
  for (int i = 0; i < kBuzzes; ++i) {
    Vibrator::global().vibrate(kBuzzMilliseconds);
    co_await wait(kBuzzInterval);
  }
}

Routine BallonInflable::startCourseDestroy() {
  co_await wait(kEscapeTime);
  object().destroy();
}

void BallonInflable::explote() {
  airOnBallon = -1;
  // Hides the big look at once; with the air at -1 onUpdate will not bring it back.
  show(1, false);
  if (AudioSource* source = audioSource.get(); source && explosionClip) source->playOneShot(explosionClip);
  if (ParticleSystem* burst = particles.get()) burst->play();
  startRoutine(exploteBallon(), "exploteBallon");
  // No longer kFlying, so more taps during the burst sound do not set off a second burst.
  flow = kOnPump;
}

Routine BallonInflable::exploteBallon() {
  // The object has to outlive its sound and particles. Without a clip the wait is 0 and it goes
  // almost at once.
  co_await wait(explosionClip ? explosionClip->length() : 0);
  object().destroy();
}

void BallonInflable::onTouch() {
  if (flow == kFlying) explote();
}

void BallonInflable::onTriggerEnter(Collider& other) {
  // Goes by the object's name alone, whatever the flow. A flying balloon that nobody taps has no
  // other end of its own, so the wall's name in the scene must stay the same.
  if (other.object().name() == "KillWall") object().destroy();
}

}  // namespace vb
