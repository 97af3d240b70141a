/*
 * Drives the jelly through grab, stretch, shot and sleep. touchBegan ends whatever was running and
 * opens the grab, touchMoved turns the finger's position into force, angle and scale, and
 * touchEnded either giggles or hands force and stretchAngle to buildShot. That queues the flight
 * and records wall hits in particlesPos, which playStickySound turns into splats. Flights and
 * pokes both end in sleep, through wait() or shakeJello(). Routines are started and stopped by
 * name, so a new grab can cancel a pending one.
 */
#include "game/minigames/jellystretch/jelly_deform.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/jellystretch/game_controller_jelly_deform.h"

namespace vb {

VB_REFLECT(JellyDeform) {
  r.field("gcj", &JellyDeform::gcj)
      .field("audioClipJello", &JellyDeform::audioClipJello)
      .field("audioClipSticky", &JellyDeform::audioClipSticky)
      .field("sleep", &JellyDeform::sleep)
      .field("audioClipScream", &JellyDeform::audioClipScream)
      .field("maxPoint", &JellyDeform::maxPoint)
      .field("minPoint", &JellyDeform::minPoint)
      .field("jellyAnimation", &JellyDeform::jellyAnimation)
      .field("particlesJelly", &JellyDeform::particlesJelly)
      .field("distancia", &JellyDeform::distancia)
      .field("force", &JellyDeform::force)
      .field("canMove", &JellyDeform::canMove)
      .method("wait", &JellyDeform::wait)
      .method("shakeJello", &JellyDeform::shakeJello)
      .method("playStickySound", &JellyDeform::playStickySound);
}

// The member routine `wait` hides vb::wait inside this class, so waits are written vb::wait.
namespace {
const char* kJellyName = "Jelly";
constexpr int kSplats = 3;
constexpr int kPasses = 3;
constexpr float kScreamPerUnit = 0.4f;  // scream volume per world unit of pull
constexpr float kMinShotForce = 1;      // world units
constexpr float kShotReach = 10;        // world units of each pass's segment
constexpr float kHitTime = 0.4f;        // seconds x force per wall hit
constexpr float kReturnTime = 0.2f;     // seconds back to the centre
constexpr float kReleaseFade = 0.3f;    // seconds
constexpr float kSplatStep = 0.2f;      // seconds between splats
constexpr float kSplatFade = 1.5f;      // seconds
constexpr float kFloorCeiling = 3;      // |y| beyond which a hit is on the top or bottom wall
constexpr float kTopSplatY = 4.55f;
constexpr float kBottomSplatY = -3.95f;
constexpr float kIdleTime = 2;        // seconds awake before sleeping again
constexpr float kGiggleTime = 2;      // seconds
constexpr float kUprightTime = 0.2f;  // seconds to come home and stand up after a pull
}  // namespace

void JellyDeform::onCreate() {
  audio = object().getComponent<AudioSource>();
  touchHandler = object().getComponentInParent<TouchHandler>();
  if (TouchHandler* handler = touchHandler.get()) {
    handler->touchBegan.add(this, &JellyDeform::touchBegan);
    handler->touchMoved.add(this, &JellyDeform::touchMoved);
    handler->touchEnded.add(this, &JellyDeform::touchEnded);
  } else {
    Log::error("JellyDeform '" + object().name() + "': no TouchHandler on its object or above; it takes no touches");
  }
  // The rest scale, taken before any stretch; settle() and touchEnded() put the jelly back to it.
  startScale = transform().localScale().xy();
  linePointA.clear();
  linePointB.clear();
  if (!maxPoint || !minPoint) {
    Log::error("JellyDeform '" + object().name() + "': needs maxPoint and minPoint set in the scene; it hits no walls");
  } else {
    Vec2 mn = minPoint->transform().position().xy(), mx = maxPoint->transform().position().xy();
    // The walls come in the order left, bottom, top, right, each running from a point of
    // linePointA to its partner in linePointB. buildShot() takes the first match in this order.
    linePointA = {mn, mn, mx, mx};
    linePointB = {{mn.x, mx.y}, {mx.x, mn.y}, {mn.x, mx.y}, {mx.x, mn.y}};
  }
  if (!particlesJelly || particlesJelly->childCount() < kSplats)
    Log::warning("JellyDeform '" + object().name() + "': particlesJelly needs 3 splat children");
}

void JellyDeform::onEnable() { settle(); }

void JellyDeform::onDisable() {
  // Hiding ends the routines; nothing of the jelly may go on moving or fading while away.
  stopFade();
  shot_.kill();
  Tween::killTweensOf(transform());
  hideSplats();
}

// Puts the jelly asleep at the centre whatever it was doing. The fade, shot and tweens end before
// the transform is reset, or they would overwrite the rest pose.
void JellyDeform::settle() {
  canMove = false;
  oneTouch = 0;
  force = 0;
  index = 0;
  stopFade();
  shot_.kill();
  Tween::killTweensOf(transform());
  transform().setLocalPosition({0, 0, transform().localPosition().z});
  transform().setLocalEulerAngles({0, 0, 0});
  transform().setLocalScale({startScale.x, startScale.y, transform().localScale().z});
  hideSplats();
  if (AudioSource* scream = audioClipScream.get()) scream->stop();
  play("sleep", true);
  if (AudioSource* snore = sleep.get()) snore->play();
}

SpriteRenderer* JellyDeform::splat(int i) const {
  Object* parts = particlesJelly.get();
  Object* child = parts ? parts->child(static_cast<std::size_t>(i)) : nullptr;
  return child ? child->getComponent<SpriteRenderer>() : nullptr;
}

void JellyDeform::hideSplats() {
  for (int i = 0; i < kSplats; ++i) {
    SpriteRenderer* sprite = splat(i);
    if (!sprite) continue;
    Tween::killTweensOf(*sprite);
    sprite->object().transform().setLocalEulerAngles({0, 0, 0});
    sprite->object().setActive(false);
    // The fade leaves the alpha at 0, so without this the splat would be invisible when next
    // shown.
    sprite->color = Color::white();
  }
}

void JellyDeform::play(const char* animation, bool loop) {
  if (SkeletonAnimation* skeleton = jellyAnimation.get()) skeleton->setAnimation(0, animation, loop);
}

float JellyDeform::playAudioClip(const AudioClipRef& clip) {
  AudioSource* source = audio.get();
  if (!source) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return source->clipLength();
}

Vec2 JellyDeform::GetPosition(float degrees, float dist) {
  float r = degrees * kPi / 180.0f;
  // The angle runs clockwise from straight up: 0 degrees gives (0, dist) and 90 gives (dist, 0). A
  // negative dist points the opposite way.
  return {std::sin(r) * dist, std::cos(r) * dist};
}

// The finger id is ignored here and in the two handlers below; canMove alone tells whether a grab
// is open, and a touch that misses the jelly leaves it unchanged.
void JellyDeform::touchBegan(int, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (!hit || hit->object().name() != kJellyName) return;
  canMove = true;
  // A grab mid-flight takes the jelly out of its shot: one shot and one row of splats at a time.
  shot_.kill();
  Tween::killTweensOf(transform());
  stopRoutine("playStickySound");
  hideSplats();
  force = 0;
  oneTouch = 0;
  index = 0;
  // A pending wait() would put the jelly to sleep in the child's hand.
  stopRoutine("wait");
  // Gives the source back its volume before the grab sound plays on it.
  stopFade();
  if (GameControllerJellyDeform* controller = gcj.get()) controller->stopJellyTuto();
  playAudioClip(audioClipJello);
  // Woken by the touch: the child sees the grab at once, not only from the second move.
  if (!isRoutineRunning("shakeJello")) {
    play("idle", true);
    if (AudioSource* snore = sleep.get()) snore->stop();
  }
}

void JellyDeform::touchMoved(int, Vec2 point) {
  if (!canMove) return;
  // Counts the move reports of this grab: the first only sets the scream's volume, the second
  // starts the stretch and the scream, and later ones keep updating the shape.
  ++oneTouch;
  distancia = Vec2::distance(transform().position().xy(), point);
  // A pull of 2.5 units gives volume 1.
  if (AudioSource* scream = audioClipScream.get()) scream->volume = distancia * kScreamPerUnit;
  if (oneTouch < 2) return;
  if (oneTouch == 2) {
    stopRoutine("shakeJello");
    play("streched", true);
    if (AudioSource* snore = sleep.get()) snore->stop();
    if (AudioSource* scream = audioClipScream.get()) scream->play();
  }
  // Measured from the world origin, where the jelly rests, while distancia above is measured from
  // where it is now.
  force = point.length();
  // Turns the jelly's top towards the finger: a point at (0, 3) gives 0 degrees and (3, 0) gives
  // -90, as positive turns are counter-clockwise.
  stretchAngle = std::atan2(-point.x, point.y) * kRadToDeg;
  Vec3 euler = transform().localEulerAnglesUnwrapped();
  transform().setLocalEulerAngles({euler.x, euler.y, stretchAngle});
  float s = force * strength + bias;
  // Width times height stays at startScale.length(), so the jelly thins as it lengthens: a start
  // scale of (1, 1) with s 2 gives about 0.71 by 2. s must not be 0.
  transform().setLocalScale({startScale.length() / s, s, 1});
}

void JellyDeform::touchEnded(int, Vec2) {
  if (!canMove) return;
  canMove = false;
  // One move report counts as a poke. A touch with none goes on to buildShot() with force 0, which
  // only leads to wait().
  if (oneTouch == 1) {
    restart(shakeJello(), "shakeJello");
    return;
  }
  if (AudioSource* own = audio.get()) {
    stopFade();
    startRoutine(fadeOut(Handle<AudioSource>(own), kReleaseFade), "fadeOut");
  }
  transform().setLocalScale({startScale.x, startScale.y, transform().localScale().z});
  buildShot();
}

void JellyDeform::buildShot() {
  // Too weak a pull makes no shot. The limit also bounds the division by force below: a leg lasts
  // at most 0.4 s, and 0.1 s at force 4.
  if (force < kMinShotForce) {
    restart(wait(), "wait");
    return;
  }
  Transform& t = transform();
  shot_ = Sequence::create();
  Vec2 origin{0, 0};
  int previousWall = -1;
  const int walls = static_cast<int>(linePointA.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    // Aims away from the pull. A pull to (3, 0) has stretchAngle -90 and aims at (-10, 0); with
    // the left wall at x -4 the first leg ends at (-4, 0) after 0.4 / 3 = 0.13 s. The angle then
    // flips to 90, and the next pass aims from there at (6, 0).
    Vec2 d = origin + GetPosition(-stretchAngle, -kShotReach);
    bool hit = false;
    bool crossedPrevious = false;
    Vec2 previousCrossing;
    for (int wall = 0; wall < walls; ++wall) {
      Vec2 h;
      if (!Tools::lineIntersection({0, 0}, d, linePointA[static_cast<std::size_t>(wall)],
                                   linePointB[static_cast<std::size_t>(wall)], h))
        continue;
      // The test starts from the centre rather than from the last hit, so it can cross the wall
      // just hit again. That crossing adds no leg; it only becomes the next origin when no other
      // wall is hit.
      if (wall == previousWall) {
        crossedPrevious = true;
        previousCrossing = h;
        continue;
      }
      shot_.append(Tween::moveTo(t, {h.x, h.y, 0}, kHitTime / force));
      // index starts at 0 because touchBegan cleared it, and it ends as the number of splats to
      // show.
      if (index < kSplats) particlesPos[static_cast<std::size_t>(index++)] = h;
      // Flipping the sign reverses the sideways direction of the next leg and keeps the vertical
      // one.
      stretchAngle = -stretchAngle;
      previousWall = wall;
      origin = h;
      hit = true;
      break;
    }
    if (!hit && crossedPrevious) origin = previousCrossing;
  }
  restart(playStickySound(), "playStickySound");
  shot_.append(Tween::moveTo(t, {0, 0, 0}, kReturnTime)).onComplete([this] {
    // The flight may complete after the jelly has been hidden; then no routine is started, and
    // onEnable settles it on return.
    if (object().activeInHierarchy()) restart(wait(), "wait");
  });
}

void JellyDeform::restart(Routine routine, const std::string& name) {
  stopRoutine(name);
  startRoutine(std::move(routine), name);
}

Routine JellyDeform::playStickySound() {
  for (int i = 0; i < index && i < kSplats; ++i) {
    // A reference, so the corrected height is written back to particlesPos.
    Vec2& at = particlesPos[static_cast<std::size_t>(i)];
    SpriteRenderer* sprite = splat(i);
    Transform* st = sprite ? &sprite->object().transform() : nullptr;
    // Hits near the top or bottom are turned flat and moved to a fixed height: a hit at y -4.2 is
    // shown at -3.95, while one at y 1 keeps its height and upright splat.
    if (at.y > kFloorCeiling) {
      if (st) st->setLocalEulerAngles({0, 0, 90});
      at.y = kTopSplatY;
    } else if (at.y < -kFloorCeiling) {
      if (st) st->setLocalEulerAngles({0, 0, 90});
      at.y = kBottomSplatY;
    }
    // Played through the controller, because the jelly's own source is fading out at this time.
    if (GameControllerJellyDeform* controller = gcj.get()) controller->playAudioClip(audioClipSticky);
    if (sprite) {
      st->setPosition({at.x, at.y, st->position().z});
      sprite->object().setActive(true);
      Tween::colorTo(*sprite, Color::white().withAlpha(0), kSplatFade);
    }
    // The splats keep their own 0.2 s beat, whatever the length of the flight's legs.
    co_await vb::wait(kSplatStep);
  }
}

Routine JellyDeform::wait() {
  oneTouch = -1;
  if (AudioSource* scream = audioClipScream.get()) scream->stop();
  play("idle", true);
  // Home again, standing up: a jelly grabbed out of its shot and let go never sleeps off-centre or on its side.
  Tween::localMoveTo(transform(), {0, 0, transform().localPosition().z}, kUprightTime);
  Tween::localRotateTo(transform(), {0, 0, 0}, kUprightTime);
  // A grab within these 2 s stops the routine by name, so the sleep below does not follow.
  co_await vb::wait(kIdleTime);
  play("sleep", true);
  if (AudioSource* snore = sleep.get()) snore->play();
}

Routine JellyDeform::shakeJello() {
  if (AudioSource* scream = audioClipScream.get()) scream->stop();
  if (AudioSource* snore = sleep.get()) snore->stop();
  playAudioClip(audioClipJello);
  play("awesomed", false);
  co_await vb::wait(kGiggleTime);
  if (AudioSource* snore = sleep.get()) snore->play();
  play("sleep", true);
}

Routine JellyDeform::fadeOut(Handle<AudioSource> audioSource, float FadeTime) {
  AudioSource* source = audioSource.get();
  if (!source) co_return;
  fading_ = audioSource;
  fadeVolume_ = source->volume;
  const float startVolume = fadeVolume_;
  while (AudioSource* s = audioSource.get()) {
    if (s->volume <= 0) break;
    // An even fall: from volume 1 over 0.3 s, a frame of 0.03 s takes off 0.1. A fade time of 0
    // takes off everything at once.
    float step = FadeTime > 0 ? startVolume * world().time().deltaTime / FadeTime : s->volume;
    s->volume = std::max(0.0f, s->volume - step);
    co_await nextFrame();
  }
  if (AudioSource* s = audioSource.get()) {
    s->stop();
    // Restored after the stop, or the next clip on this source would be silent.
    s->volume = startVolume;
  }
  fading_.reset();
}

void JellyDeform::stopFade() {
  stopRoutine("fadeOut");
  // A fade cut short never reaches its own restore, so the starting volume is put back here; with
  // no fade running, fading_ is empty and nothing changes.
  if (AudioSource* source = fading_.get()) source->volume = fadeVolume_;
  fading_.reset();
}

}  // namespace vb
