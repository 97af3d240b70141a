/*
 * Runs the band: enableInstrumen chooses the instrument, and a touched hit zone starts a strike
 * through runPugAnimation. A strike looks up its data by animation name and starts separate
 * routines for the squash, the return to idle and the hint countdown. These are restarted by name,
 * so a new strike replaces the pending ones of the same name. onCreate records the rest looks,
 * scales and positions that Init, Exit and the squash later put back.
 */
#include "game/minigames/puginstruments/game_controller_pug_instrumets.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_handler.h"
#include "game/minigames/puginstruments/pug_strikes.h"

namespace vb {

VB_REFLECT(GameControllerPugInstrumets) {
  using C = GameControllerPugInstrumets;
  r.field("plop", &C::plop)
      .field("instrumentsPanel", &C::instrumentsPanel)
      .field("instrumentsSpriteSelected", &C::instrumentsSpriteSelected)
      .field("pug", &C::pug)
      .field("allInstruments", &C::allInstruments)
      .field("indicatorHand", &C::indicatorHand)
      .field("wave1", &C::wave1)
      .field("wave2", &C::wave2)
      .field("clouds", &C::clouds)
      .field("particleSystem", &C::particleSystem)
      .field("tamborTransform", &C::tamborTransform)
      .field("maracaTransform", &C::maracaTransform)
      .field("footTransform", &C::footTransform)
      .field("tamborClip", &C::tamborClip)
      .field("maracaClip", &C::maracaClip)
      .field("footClip", &C::footClip)
      .method("enableInstrumen", &C::enableInstrumen)
      .method("runPugAnimation", &C::runPugAnimation)
      .method("handIndication", &C::handIndication)
      .method("cloudsAnimation", &C::cloudsAnimation)
      .method("lefAnimation", &C::lefAnimation)
      .method("rightAnimation", &C::rightAnimation)
      .method("wait", &C::wait);
}

namespace {
constexpr float kCloud0X = -0.91f, kCloud0Seconds = 5;  // world x, seconds of one drift
constexpr float kCloud1X = -3.25f, kCloud1Seconds = 10;
constexpr float kCloudsSettle = 0.5f;  // seconds

// Gives null both for an index outside the list and for an entry that is not set, so callers need
// one check for an incompletely filled scene.
template <class T>
T* at(const std::vector<Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

void show(Object* o, bool visible) {
  if (o) o->setActive(visible);
}
}  // namespace

void GameControllerPugInstrumets::onCreate() {
  // A missing cloud still adds an entry, which keeps cloudsStartPos in step with clouds.
  for (int i = 0; i < static_cast<int>(clouds.size()); ++i)
    cloudsStartPos.push_back(clouds[i] ? clouds[i]->transform().position() : Vec3{});
  // One full pulse takes two legs, 2 x 0.6 = 1.2 s. It is started once here and loops without end;
  // showing the hand is handled separately.
  if (Object* hand = indicatorHand.get())
    Tween::scaleTo(hand->transform(), kHintPulseScale, kHintPulseLeg)
        .ease(Ease::InOutSine)
        .loops(kInfiniteLoops, LoopType::Yoyo);
  // Each button adds an entry even when it is missing or has no sprite, since enableInstrumen
  // reads this list by instrument index.
  for (int i = 0; i < PUG_INSTRUMENT_COUNT; ++i) {
    Object* button = at(instrumentsPanel, i);
    SpriteRenderer* look = button ? button->getComponent<SpriteRenderer>() : nullptr;
    instrumentsSrite.push_back(look ? look->sprite : nullptr);
  }
  if (TouchHandler* handler = requireComponent<TouchHandler>())
    handler->touchBegan.add(this, &GameControllerPugInstrumets::touchBegan);
  // Only the left part is measured; its scale also serves as the rest scale of the right part, so
  // both parts of an instrument need the same scale in the scene.
  for (int i = 0; i < PUG_INSTRUMENT_COUNT; ++i) {
    Object* left = part(i, PUG_LEFT);
    startScale.push_back(left ? left->transform().localScale() : Vec3{1, 1, 1});
  }

  if (instrumentsPanel.size() < PUG_INSTRUMENT_COUNT || allInstruments.size() < PUG_INSTRUMENT_COUNT)
    logWarning("instrumentsPanel and allInstruments need 3 entries each");
  if (clouds.size() < 2) logWarning("clouds needs at least 2 entries");
  if (particleSystem.size() < 2) logWarning("particleSystem needs 2 entries");
  if (!pug) logWarning("no pug skeleton");
}

void GameControllerPugInstrumets::Init() {
  showMinigame();
  // The clouds go back before cloudsAnimation starts, so that each visit's drift begins at the
  // recorded place and not where the last visit left off.
  for (int i = 0; i < static_cast<int>(cloudsStartPos.size()); ++i)
    if (Object* cloud = at(clouds, i)) cloud->transform().setPosition(cloudsStartPos[i]);
  // This goes the same way as a panel button, so the plop also sounds when the minigame opens.
  enableInstrumen(world().random().rangeInt(0, PUG_INSTRUMENT_COUNT - 1));
  show(indicatorHand.get(), false);
  restartRoutine(handIndication(), "handIndication");
  restartRoutine(cloudsAnimation(), "cloudsAnimation");
}

void GameControllerPugInstrumets::Exit() {
  hideMinigame();
  for (const Handle<Object>& instrument : allInstruments) show(instrument.get(), false);
  // Hiding ends a squash half way: the next visit starts from the rest scales.
  restoreParts();
  // The drift loops without end, so it has to be stopped here.
  for (const Handle<Object>& cloud : clouds)
    if (cloud) Tween::killTweensOf(cloud->transform());
}

void GameControllerPugInstrumets::enableInstrumen(int index) {
  if (index < 0 || index >= PUG_INSTRUMENT_COUNT) {
    logWarning("enableInstrumen(" + std::to_string(index) + ") is not an instrument");
    return;
  }
  indexActive = index;
  // A pending return to idle from the last strike would otherwise replace the new instrument's
  // idle with the old one's.
  stopRoutine("wait");
  for (int i = 0; i < PUG_INSTRUMENT_COUNT; ++i) {
    show(at(allInstruments, i), i == index);
    Object* button = at(instrumentsPanel, i);
    if (!button) continue;
    if (auto* look = button->getComponent<SpriteRenderer>()) {
      // Both lists are indexed by instrument. With index 1, button 1 takes its highlighted sprite
      // while 0 and 2 go back to their normal ones.
      const auto& looks = i == index ? instrumentsSpriteSelected : instrumentsSrite;
      look->sprite = i < static_cast<int>(looks.size()) ? looks[i] : nullptr;
    }
    // The chosen button's collider is off, so it cannot be hit again until another instrument is
    // chosen.
    if (auto* collider = button->getComponent<Collider>()) collider->setEnabled(i != index);
  }
  if (AudioSource* sound = plop.get()) sound->play();
  if (SkeletonAnimation* skeleton = pug.get()) skeleton->setAnimation(0, pugIdleAnimation(index), true);
}

void GameControllerPugInstrumets::runPugAnimation(std::string animationName) {
  if (SkeletonAnimation* skeleton = pug.get()) skeleton->setAnimation(0, animationName, false);
  // Each strike hides the hand and starts the countdown afresh.
  show(indicatorHand.get(), false);
  restartRoutine(handIndication(), "handIndication");
  restartRoutine(wait(animationName), "wait");

  // The name is checked only after the animation and the return to idle have been started, so an
  // unknown name still gets those but no sound, squash or burst.
  const PugStrike* strike = findPugStrike(animationName);
  if (!strike) {
    logWarning("'" + animationName + "' is not a strike");
    return;
  }
  // Looked up at the first strike that needs it and then kept.
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
  if (AudioSource* source = audioSource.get())
    if (AudioClipRef sound = clip(strike->instrument, strike->side)) source->playOneShot(sound);
  // Each side has its own routine name, so a left and a right squash can run together, while a
  // second strike on the same side restarts that side's squash.
  const char* side = strike->side == PUG_LEFT ? "lefAnimation" : "rightAnimation";
  restartRoutine(strike->side == PUG_LEFT ? lefAnimation() : rightAnimation(), side);
  if (ParticleSystem* burst = at(particleSystem, strike->burst)) {
    burst->transform().setLocalPosition(strike->burstPosition);
    burst->play();
  }
}

void GameControllerPugInstrumets::touchBegan(int /*fingerId*/, Vec2 position) {
  Collider* hit = Physics2D::overlapPoint(position);
  touchOn = hit;
  // The hit zone's object name is itself the animation name, so a zone must be called exactly as
  // in the strike table, for example "hit-maraca-1".
  if (hit && hit->object().compareTag("Pug")) runPugAnimation(hit->object().name());
}

Routine GameControllerPugInstrumets::handIndication() {
  co_await vb::wait(kHintDelay);
  show(indicatorHand.get(), true);
}

Routine GameControllerPugInstrumets::cloudsAnimation() {
  const float targets[2] = {kCloud0X, kCloud1X};
  const float seconds[2] = {kCloud0Seconds, kCloud1Seconds};
  for (int i = 0; i < 2; ++i) {
    Object* cloud = at(clouds, i);
    if (!cloud) continue;
    // Ends any drift still running, so that two endless tweens never move the same cloud.
    Tween::killTweensOf(cloud->transform());
    Tween::moveXTo(cloud->transform(), targets[i], seconds[i])
        .ease(Ease::Linear)
        .loops(kInfiniteLoops, LoopType::Restart);
  }
  co_await vb::wait(kCloudsSettle);
}

Routine GameControllerPugInstrumets::lefAnimation() { return squash(PUG_LEFT); }
Routine GameControllerPugInstrumets::rightAnimation() { return squash(PUG_RIGHT); }

// The instrument is taken when the squash starts, so a change of instrument
// half way still brings the struck part back to its own rest scale.
Routine GameControllerPugInstrumets::squash(int side) {
  const int instrument = indexActive;
  // Held as a handle because the part may be destroyed during the wait; it is looked up again
  // before scaling back.
  Handle<Object> struck = part(instrument, side);
  if (!struck) co_return;
  // A strike during an earlier squash starts from the scale reached so far. The target of 0.5 is a
  // fixed scale, not half of the present one.
  Tween::killTweensOf(struck->transform());
  Tween::scaleTo(struck->transform(), kSquashScale, kSquashLeg);
  co_await vb::wait(kSquashLeg);
  if (Object* o = struck.get())
    Tween::scaleTo(o->transform(), startScale.at(static_cast<std::size_t>(instrument)), kSquashLeg);
}

// The name is taken by value so that the routine owns its copy; the caller's string is gone by the
// time the waits end.
Routine GameControllerPugInstrumets::wait(std::string animationName) {
  const float d = pug ? pug->animationDuration(animationName) : 0;
  co_await vb::wait(d - kWaveLead);
  const PugStrike* strike = findPugStrike(animationName);
  const int wave = strike ? strike->wave : 0;
  if (ParticleSystem* effect = wave == 1 ? wave1.get() : wave == 2 ? wave2.get() : nullptr) effect->play();
  co_await vb::wait(d + kWaveLead);
  // The idle follows the instrument that was struck; a name outside the table falls back to the
  // one chosen at this moment.
  if (SkeletonAnimation* skeleton = pug.get())
    skeleton->setAnimation(0, pugIdleAnimation(strike ? strike->instrument : indexActive), true);
}

Object* GameControllerPugInstrumets::part(int instrument, int side) const {
  const std::vector<Handle<Object>>* parts = instrument == PUG_TAMBOURINE ? &tamborTransform
                                             : instrument == PUG_MARACAS  ? &maracaTransform
                                             : instrument == PUG_HANDS    ? &footTransform
                                                                          : nullptr;
  return parts ? at(*parts, side) : nullptr;
}

AudioClipRef GameControllerPugInstrumets::clip(int instrument, int side) const {
  // Any number other than the tambourine's or the maracas' ends up at the hands' clips, unlike
  // part, which gives null for an unknown instrument.
  const std::vector<AudioClipRef>& clips = instrument == PUG_TAMBOURINE ? tamborClip
                                           : instrument == PUG_MARACAS  ? maracaClip
                                                                        : footClip;
  return side >= 0 && side < static_cast<int>(clips.size()) ? clips[side] : nullptr;
}

// The tween is stopped before the scale is set, or it would go on changing the scale afterwards.
void GameControllerPugInstrumets::restoreParts() {
  for (int i = 0; i < static_cast<int>(startScale.size()); ++i)
    for (int side : {PUG_LEFT, PUG_RIGHT})
      if (Object* o = part(i, side)) {
        Tween::killTweensOf(o->transform());
        o->transform().setLocalScale(startScale[i]);
      }
}

}  // namespace vb
