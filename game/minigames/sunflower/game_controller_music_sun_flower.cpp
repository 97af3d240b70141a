/*
 * Lets a finger tear petals off a flower, answers with a face and a voice line, and grows the
 * petals back once all are off. touchBegan takes hold of a petal and works out the arc it may be
 * pulled in; touchMoved stretches it and tears it off, or without a hold cuts petals the finger
 * passes over; touchEnded springs it back. Each removal goes through cutPetal, which starts the
 * fade, face and regrowth routines. One hold, indexOfTouch, serves all fingers, and isOnAir marks
 * petals that touches skip. onCreate collects the petals that Init restarts.
 */
#include "game/minigames/sunflower/game_controller_music_sun_flower.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/sunflower/petal.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"

namespace vb {

VB_REFLECT(GameControllerMusicSunFlower) {
  r.field("petalsContainer", &GameControllerMusicSunFlower::petalsContainer)
      .field("distanceOfSlice", &GameControllerMusicSunFlower::distanceOfSlice)
      .field("angleRange", &GameControllerMusicSunFlower::angleRange)
      .field("sunFlowerAngryClips", &GameControllerMusicSunFlower::sunFlowerAngryClips)
      .field("sunflowerBounceClips", &GameControllerMusicSunFlower::sunflowerBounceClips)
      .field("sunflowerStarEyesClips", &GameControllerMusicSunFlower::sunflowerStarEyesClips)
      .field("sunFlower", &GameControllerMusicSunFlower::sunFlower)
      .field("backgroundAudioSource", &GameControllerMusicSunFlower::backgroundAudioSource)
      .field("tearPetalClip", &GameControllerMusicSunFlower::tearPetalClip)
      .field("spawnPetalClip", &GameControllerMusicSunFlower::spawnPetalClip)
      .field("startPetalsOrigin", &GameControllerMusicSunFlower::startPetalsOrigin)
      .method("doPetalFade", &GameControllerMusicSunFlower::doPetalFade)
      .method("changeFace", &GameControllerMusicSunFlower::changeFace)
      .method("growPetals", &GameControllerMusicSunFlower::growPetals);
}

namespace {
const char* kFlowerTag = "Flower";
constexpr float kNearPetal = 1;      // a petal's position is this close to a finger on it (world units)
constexpr float kPullShare = 0.1f;   // share of the finger's travel per unit of pull, up to distanceOfSlice
constexpr float kSpringTime = 0.1f;  // seconds back to the flower
constexpr float kTearForce = 2;
constexpr float kFadeTime = 1;     // seconds
constexpr float kGrowWait = 1;     // seconds before and after the petals grow back
constexpr float kGrowStep = 0.1f;  // seconds between two petals growing back
constexpr float kGrowTime = 0.5f;  // seconds each petal takes to grow
constexpr float kDegreesPerRadian = 57.29578f;

Color hex(const char* text) { return Tools::hexToColor(text); }

// Voice-table groups of the three faces' lines, in the order of the scene's lists.
const char* kAngryVoices = "sunflower_angry";
const char* kBounceVoices = "sunflower_bounce";
const char* kStarVoices = "sunflower_stars";

// Line `index` of a face in the language being spoken: the voice table's clip
// when it has one for that language, else the scene's.
AudioClipRef voiceLine(const std::vector<AudioClipRef>& lines, const char* group, int index) {
  using Model::MultilanguageManager;
  using Model::MultilanguageSounds;
  const MultilanguageSounds* table = MultilanguageSounds::instance;
  const int language = MultilanguageManager::instance ? MultilanguageManager::instance->LANG : 0;
  // getSound is asked only when the table covers the language and knows the group; an empty result
  // falls through to the scene's own line.
  if (table && language >= 0 && language < static_cast<int>(table->languages.size()) && table->getGroupID(group) >= 0)
    if (AudioClipRef spoken = table->getSound(group, index)) return spoken;
  return lines[static_cast<std::size_t>(index)];
}

AudioClipRef pickLine(const std::vector<AudioClipRef>& lines, const char* group, Random& random) {
  if (lines.empty()) return nullptr;
  // The index is drawn from the scene's list, so the voice table's group has to keep the same
  // order for both to mean the same line.
  return voiceLine(lines, group, random.rangeInt(0, static_cast<int>(lines.size()) - 1));
}
}  // namespace

void GameControllerMusicSunFlower::onCreate() {
  petals.clear();
  if (Object* container = require(petalsContainer, "petalsContainer")) {
    for (const auto& child : container->children()) {
      if (auto* p = child->getComponent<Petal>())
        petals.push_back(p);
      else
        logWarning("petal '" + child->name() + "' has no Petal");
    }
  }
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerMusicSunFlower::touchBegan);
    handler->touchMoved.add(this, &GameControllerMusicSunFlower::touchMoved);
    handler->touchEnded.add(this, &GameControllerMusicSunFlower::touchEnded);
    handler->SetActive(false);
  }
  // An empty arc: with both ends 0, inArc accepts no angle until a petal is held.
  rangeInAngle = {0, 0};
  require(sunFlower, "sunFlower");
  require(startPetalsOrigin, "startPetalsOrigin");
  if (sunFlowerAngryClips.empty() || sunflowerBounceClips.empty() || sunflowerStarEyesClips.empty())
    logWarning("a face has no voice lines");
}

void GameControllerMusicSunFlower::Init() {
  showMinigame();
  stopAllRoutines();  // a Restart while playing starts over instead of running two of each
  if (AudioSource* music = backgroundAudioSource.get()) {
    music->loop = true;
    music->play();
  }
  for (Petal* p : petals) p->restart();
  setFace("idle", true);
  ableInDistance = false;
  ableInAngle = false;
  // Stopping the routines can cut changeFace short before it clears this flag; left true, it would
  // keep the face from ever reacting again.
  isAnimated = false;
  indexOfTouch = -1;
}

void GameControllerMusicSunFlower::Exit() {
  hideMinigame();
  if (AudioSource* music = backgroundAudioSource.get()) music->stop();
  stopAllRoutines();
  indexOfTouch = -1;
}

// Null for an index out of range, so callers can pass indexOfTouch straight in while it is -1.
Petal* GameControllerMusicSunFlower::petal(int index) const {
  return index >= 0 && index < static_cast<int>(petals.size()) ? petals[static_cast<std::size_t>(index)] : nullptr;
}

Vec2 GameControllerMusicSunFlower::centre() const {
  Object* origin = startPetalsOrigin.get();
  return origin ? origin->transform().position().xy() : Vec2{};
}

void GameControllerMusicSunFlower::setFace(const char* name, bool loop) {
  if (SkeletonAnimation* face = sunFlower.get()) face->setAnimation(0, name, loop);
}

// Direction from one point to the other in degrees, counted from 0 up to 360 instead of atan2's
// -180 to 180: straight down comes out as 270, not -90.
float GameControllerMusicSunFlower::fixedAngle(Vec2 from, Vec2 to) {
  float a = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
  if (a < 0) a += 360;
  return a;
}

// The degrees-per-radian factor only scales the force here. A force of 2 at 90 degrees gives about
// (0, 114.6), so changing kTearForce by 1 changes the push by about 57.
Vec2 GameControllerMusicSunFlower::forceInAngle(float force, float angle) {
  const float a = angle * kDegToRad;
  return {std::cos(a) * kDegreesPerRadian * force, std::sin(a) * kDegreesPerRadian * force};
}

// A petal counts only if the point is both near its position and inside its polygon; the cheap
// distance test goes first. Where petals overlap, the one earliest in the container wins.
int GameControllerMusicSunFlower::whoOverlaps(Vec2 p) const {
  for (std::size_t i = 0; i < petals.size(); ++i) {
    Petal* petal = petals[i];
    if (petal->isOnAir) continue;
    if (Vec2::distance(petal->transform().position().xy(), p) >= kNearPetal) continue;
    PolygonCollider2D* shape = petal->myCollider.get();
    if (shape && shape->containsPoint(p)) return static_cast<int>(i);
  }
  return -1;
}

// An upper end smaller than the lower one means the arc crosses 0 degrees. With upper 20 and lower
// 320, both 350 and 10 are inside and 180 is outside.
bool GameControllerMusicSunFlower::inArc(float angle) const {
  const float upper = rangeInAngle.x, lower = rangeInAngle.y;
  if (upper < lower) return (angle >= 0 && angle <= upper) || (angle >= lower && angle <= 360);
  return angle > lower && angle < upper;
}

void GameControllerMusicSunFlower::touchBegan(int, Vec2 p) {
  // A hold lasts one touch: a touch that begins elsewhere holds nothing.
  indexOfTouch = -1;
  if (int i = whoOverlaps(p); i >= 0) {
    startTouchPosition = p;
    indexOfTouch = i;
    // A petal with no turn points up, at 90 degrees. With an angleRange of 30 its arc is 60 to
    // 120; a petal pointing at 350 gets upper 380, wrapped to 20, and lower 320, the crossing case
    // that inArc handles.
    float outward = wrapDegrees(petals[static_cast<std::size_t>(i)]->transform().localEulerAngles().z) + 90;
    if (outward >= 360) outward -= 360;
    float upper = outward + angleRange;
    if (upper >= 360) upper -= 360;
    float lower = outward - angleRange;
    if (lower <= 0) lower += 360;
    rangeInAngle = {upper, lower};
    return;
  }
  Collider* hit = Physics2D::overlapPoint(p);
  if (!hit || !hit->object().compareTag(kFlowerTag)) return;
  // A touch on the flower itself removes the first or the last petal still attached, at even odds,
  // searching inward from that end. Nothing happens when none is left.
  const bool first = world().random().rangeInt(1, 100) > 50;
  int chosen = -1;
  const int n = static_cast<int>(petals.size());
  for (int k = 0; k < n && chosen < 0; ++k) {
    const int i = first ? k : n - 1 - k;
    if (!petals[static_cast<std::size_t>(i)]->isOnAir) chosen = i;
  }
  if (chosen >= 0) cutPetal(chosen, 0);
}

void GameControllerMusicSunFlower::touchMoved(int, Vec2 p) {
  if (indexOfTouch < 0) {
    // Pushed away from the flower's centre. After a tear the hold is gone, so the same touch goes
    // on cutting whatever petals it crosses.
    if (int i = whoOverlaps(p); i >= 0) cutPetal(i, fixedAngle(centre(), p));
    return;
  }
  Petal* held = petal(indexOfTouch);
  if (!held || held->isOnAir) {
    indexOfTouch = -1;
    return;
  }
  const float dist = Vec2::distance(startTouchPosition, p);
  const float angle = fixedAngle(startTouchPosition, p);
  ableInDistance = dist > distanceOfSlice;
  // The share grows with the distance, so the petal resists at first. With distanceOfSlice at
  // least 2, a finger 2 units to the right gives k = 0.2 and moves the petal 0.4.
  const float k = std::min(dist, distanceOfSlice) * kPullShare;
  const Vec3 pulled = held->startPosition + Vec3{k * (p.x - startTouchPosition.x), k * (p.y - startTouchPosition.y), 0};
  ableInAngle = inArc(angle);
  if (ableInAngle) {
    // A spring still running from an earlier move would fight the position set next.
    Tween::killTweensOf(held->transform());
    held->transform().setLocalPosition(pulled);
    if (ableInDistance) cutPetal(indexOfTouch, angle);
  } else if (held->transform().localPosition() != held->startPosition) {
    // Leaving the arc lets the petal slip back but keeps the hold, so returning to the arc pulls
    // it again.
    springBack(*held, kSpringTime);
  }
}

void GameControllerMusicSunFlower::touchEnded(int, Vec2) {
  if (Petal* held = petal(indexOfTouch); held && !held->isOnAir) springBack(*held, kSpringTime);
  indexOfTouch = -1;
  ableInDistance = false;
  ableInAngle = false;
}

// Ends any move already running, so that a single tween drives the petal, starting from where it
// is now.
void GameControllerMusicSunFlower::springBack(Petal& p, float seconds) {
  Tween::killTweensOf(p.transform());
  Tween::localMoveTo(p.transform(), p.startPosition, seconds);
}

// Takes a petal off the flower; does nothing if it is already off. The angle is the direction of
// the push in degrees, and 0 means no push.
void GameControllerMusicSunFlower::cutPetal(int index, float angle) {
  Petal* p = petal(index);
  if (!p || p->isOnAir) return;
  indexOfTouch = index;
  // Old tweens are ended before doPetalFade starts; the other way round, the new fade could be
  // killed along with them.
  Tween::killTweensOf(p->transform());
  if (SpriteRenderer* sprite = p->mySprite.get()) Tween::killTweensOf(*sprite);
  startRoutine(doPetalFade(index), "doPetalFade");
  if (Body2D* body = p->myRigidbody2D.get()) {
    body->setType(BodyType::Dynamic);
    if (angle != 0) body->addForce(forceInAngle(kTearForce, angle));
  }
  // Set before the check below, which has to count this petal too.
  p->isOnAir = true;
  ableInDistance = false;
  ableInAngle = false;
  indexOfTouch = -1;
  if (AudioSource* source = audioSource.get(); source && tearPetalClip) source->playOneShot(tearPetalClip);
  if (std::all_of(petals.begin(), petals.end(), [](const Petal* q) { return q->isOnAir; })) {
    Log::info(logPrefix() + "every petal is off; they grow back");
    // An earlier regrowth may still be running: if the first petal to return is torn off before
    // the second is back, all are off again. Without the stop, two loops would reset the same
    // petals.
    stopRoutine("growPetals");
    startRoutine(growPetals(), "growPetals");
  }
  // Petals torn off during a reaction do not restart it.
  if (!isAnimated) startRoutine(changeFace(), "changeFace");
}

Routine GameControllerMusicSunFlower::doPetalFade(int index) {
  Petal* p = petal(index);
  if (!p) co_return;
  Handle<Petal> held(p);
  if (SpriteRenderer* sprite = p->mySprite.get()) Tween::colorTo(*sprite, hex("#FFFFFF00"), kFadeTime);
  co_await wait(kFadeTime);
  // The petal may have grown back during the wait, or be gone. One still off is made static so
  // that it stops moving once invisible.
  if (Petal* q = held.get(); q && q->isOnAir)
    if (Body2D* body = q->myRigidbody2D.get()) body->setType(BodyType::Static);
}

// Shows one of three faces with a random line of its own, and returns to idle when the line is
// over. isAnimated stays true for that whole time.
Routine GameControllerMusicSunFlower::changeFace() {
  isAnimated = true;
  Random& random = world().random();
  AudioClipRef clip;
  switch (random.rangeInt(1, 3)) {
    case 3:
      setFace("stars-eyes", true);
      clip = pickLine(sunflowerStarEyesClips, kStarVoices, random);
      break;
    case 2:
      setFace("tongue", true);
      clip = pickLine(sunflowerBounceClips, kBounceVoices, random);
      break;
    default:
      setFace("angry", false);
      clip = pickLine(sunFlowerAngryClips, kAngryVoices, random);
      break;
  }
  // Without a clip the wait is zero and the face goes back to idle without a pause.
  float length = 0;
  if (clip) length = playAudioClip(clip);
  co_await wait(length);
  isAnimated = false;
  setFace("idle", true);
}

// Brings the petals back one after another in container order. Starts are 0.1 seconds apart and
// each growth takes 0.5, so several overlap: with 10 petals the last starts 0.9 seconds after the
// first and is done at 1.4.
Routine GameControllerMusicSunFlower::growPetals() {
  co_await wait(kGrowWait);
  const Vec2 middle = centre();
  for (std::size_t i = 0; i < petals.size(); ++i) {
    Petal* p = petals[i];
    Transform& t = p->transform();
    Tween::killTweensOf(t);
    const float turned = t.localEulerAngles().z - 90;
    if (Body2D* body = p->myRigidbody2D.get()) {
      // The petal may still be falling; its body has to be still before tweens take over the
      // transform.
      body->setType(BodyType::Static);
      body->setVelocity({0, 0});
      body->setAngularVelocity(0);
    }
    SpriteRenderer* sprite = p->mySprite.get();
    if (sprite) {
      Tween::killTweensOf(*sprite);
      sprite->color = hex("#FFFFFF00");
    }
    // From here touches can take this petal again, even while it grows and later ones are still
    // off.
    p->isOnAir = false;
    // Starts in world space at the flower's centre, a quarter turn back and at zero size; the
    // tweens then lead to the petal's local start pose.
    t.setPosition({middle.x, middle.y, t.position().z});
    t.setLocalEulerAngles({0, 0, turned});
    t.setLocalScale({0, 0, p->startScale.z});
    Tween::localMoveTo(t, p->startPosition, kGrowTime);
    Tween::localRotateTo(t, {0, 0, p->startAngle}, kGrowTime);
    if (sprite) Tween::colorTo(*sprite, hex("#FFFFFFFF"), kGrowTime);
    Tween::scaleTo(t, p->startScale, kGrowTime);
    if (AudioSource* source = audioSource.get(); source && spawnPetalClip) source->playOneShot(spawnPetalClip);
    co_await wait(kGrowStep);
  }
  co_await wait(kGrowWait);
  Log::info(logPrefix() + "petals grown back");
}

}  // namespace vb
