/*
 * Shares one trail, one fizz and one set of flags between the player's fingers and the hint hand.
 * A touch first puts the hint away, then claims the trail; isGoodTap carries the fact that it
 * began inside the sky from touchBegan to the moves and the lift, and finger ids are ignored.
 * While followHand is set, onUpdate drags the trail along with the hint's fingertip instead. Both
 * paths end in exploteFirework, which starts a short routine that places and plays a random burst,
 * and a lift also restarts the hint's wait.
 */
#include "game/minigames/fireworks/game_controller_fireworks.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/fireworks/play_bursts.h"
#include "game/minigames/fireworks/sky.h"

namespace vb {

VB_REFLECT(GameControllerFireworks) {
  r.field("rastroFirework", &GameControllerFireworks::rastroFirework)
      .field("fireworks", &GameControllerFireworks::fireworks)
      .field("tutorialHand", &GameControllerFireworks::tutorialHand)
      .field("hand", &GameControllerFireworks::hand)
      .field("fingerPosition", &GameControllerFireworks::fingerPosition)
      .field("vertexA", &GameControllerFireworks::vertexA)
      .field("vertexB", &GameControllerFireworks::vertexB)
      .field("fireworkOnAir", &GameControllerFireworks::fireworkOnAir)
      .field("fireworkExplosion", &GameControllerFireworks::fireworkExplosion)
      .field("aplauseClip", &GameControllerFireworks::aplauseClip)
      .field("numFireworks", &GameControllerFireworks::numFireworks)
      .field("exploteTutorialOnTouch", &GameControllerFireworks::exploteTutorialOnTouch)
      .field("crowd", &GameControllerFireworks::crowd)
      .method("handExit", &GameControllerFireworks::handExit)
      .method("handTutorial", &GameControllerFireworks::handTutorial);
}

namespace {
constexpr Vec3 kHandStart{-0.22f, -4.75f, -1};
constexpr Vec3 kHandMiddle{1.55f, -1.12f, -1};
constexpr Vec3 kHandEnd{0, 0.7f, -1};
constexpr float kFadeIn = 0.5f, kFirstMove = 0.8f, kSecondMove = 0.5f, kHandOut = 0.5f;  // seconds
constexpr float kBurstDelay = 0.1f;                                                      // seconds
Color hex(const char* text) { return Tools::hexToColor(text); }
}  // namespace

void GameControllerFireworks::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerFireworks::touchBegan);
    handler->touchMoved.add(this, &GameControllerFireworks::touchMoved);
    handler->touchEnded.add(this, &GameControllerFireworks::touchEnded);
    handler->SetActive(false);
  }
  if (numFireworks < 1) {
    logError("numFireworks must be 1 or more, not " + std::to_string(numFireworks) + "; taking 1");
    numFireworks = 1;
  }
  require(rastroFirework, "rastroFirework");
  if (fireworks.empty()) logError("needs 'fireworks' (the bursts) set in the scene");
}

void GameControllerFireworks::Init() {
  showMinigame();
  restartRoutine(handTutorial(), "handTutorial");
  // The fizz and trail are silenced here because Init also serves as Restart, which can come in
  // the middle of a stroke.
  if (AudioSource* fizz = fireworkOnAir.get()) fizz->stop();
  showTrail(false);
  fireworksDied = 0;
}

// The hint is put away too, so leaving during it comes back without a hand or a stale tap.
void GameControllerFireworks::Exit() {
  stopRoutine("handTutorial");
  hideMinigame();
  followHand = false;
  isGoodTap = false;
  if (Object* ghost = tutorialHand.get()) ghost->setActive(false);
}

void GameControllerFireworks::showTrail(bool shown) {
  if (ParticleSystem* trail = rastroFirework.get()) trail->object().setActive(shown);
}

void GameControllerFireworks::onUpdate() {
  // The hand is moved by tweens and the trail is a separate object, so its position is copied on
  // each update while the hint has it.
  if (!followHand) return;
  ParticleSystem* trail = rastroFirework.get();
  Object* finger = fingerPosition.get();
  if (trail && finger) trail->transform().setPosition(finger->transform().position());
}

void GameControllerFireworks::touchBegan(int, Vec2 point) {
  stopRoutine("handTutorial");
  // Lowered before handExit, which reads it to tell a finished demonstration from an interrupted
  // one. Left true, the hint would burst on this touch even with exploteTutorialOnTouch off.
  followHand = false;
  // Has to come before the lines that start the player's rocket, since it stops the same fizz and
  // may hide the same trail.
  handExit();
  if (!insideSky(vertexA.get(), vertexB.get(), point)) return;
  isGoodTap = true;
  fixedRastroPosition = Vec3{point.x, point.y, -1};
  if (ParticleSystem* trail = rastroFirework.get()) {
    trail->transform().setPosition(fixedRastroPosition);
    trail->play();
  }
  // Set here too, so a lift without any move bursts where the finger went down.
  lastMovedTouchPosition = point;
  if (AudioSource* fizz = fireworkOnAir.get()) fizz->play();
  showTrail(true);
}

// Only the touch that began inside the sky moves the rocket.
void GameControllerFireworks::touchMoved(int, Vec2 point) {
  if (!isGoodTap) return;
  const Vec2 p = clampToSky(vertexA.get(), vertexB.get(), point);
  if (ParticleSystem* trail = rastroFirework.get())
    trail->transform().setPosition(Vec3{p.x, p.y, fixedRastroPosition.z});
  // The clamped point is stored and the lift's own point is ignored, so a finger that leaves the
  // sky bursts its rocket at the edge.
  lastMovedTouchPosition = p;
}

// A touch that began outside the sky starts the hint's wait again, as a burst does.
void GameControllerFireworks::touchEnded(int, Vec2) {
  if (!isGoodTap) {
    restartRoutine(handTutorial(), "handTutorial");
    return;
  }
  // The bang and the hiding of the trail below happen at once, while the burst itself appears 0.1
  // s later.
  exploteFirework(lastMovedTouchPosition);
  restartRoutine(handTutorial(), "handTutorial");
  if (AudioSource* fizz = fireworkOnAir.get()) fizz->stop();
  playAudioClip(fireworkExplosion);
  showTrail(false);
  if (++fireworksDied >= numFireworks) {
    fireworksDied = 0;
    applaud(audioSource.get(), aplauseClip, crowd.get());
  }
  isGoodTap = false;
}

void GameControllerFireworks::exploteFirework(Vec2 position) { startRoutine(wait(position), "wait"); }

// The position is taken by value, so the coroutine keeps its own copy across the wait.
Routine GameControllerFireworks::wait(Vec2 position) {
  // Inside the class a plain wait finds the member that takes a Vec2, so the engine's function
  // needs its namespace.
  co_await vb::wait(kBurstDelay);
  Vibrator::global().vibrate(VIBRATION_MS);
  // Leaves before the draw below, whose upper bound would be -1 for an empty list. The vibration
  // has already been given.
  if (fireworks.empty()) co_return;
  // With 4 bursts the index is drawn from 0 to 3. The same burst may come up twice in a row.
  Object* burst =
      fireworks[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(fireworks.size()) - 1))].get();
  if (!burst) co_return;
  burst->transform().setPosition(Vec3{position.x, position.y, -1});
  playBursts(*burst);
}

Routine GameControllerFireworks::handTutorial() {
  co_await vb::wait(5);
  if (ParticleSystem* trail = rastroFirework.get()) trail->stop();
  Object* ghost = tutorialHand.get();
  if (ghost) {
    ghost->transform().setPosition(kHandStart);
    // Made transparent before the hand is activated, so it does not flash up with an old colour
    // before fading in.
    if (SpriteRenderer* sprite = hand.get()) sprite->color = hex("#FFFFFF00");
    ghost->setActive(true);
    Tween::scaleTo(ghost->transform(), Vec3{1, 1, 1}, kFadeIn);
  }
  if (SpriteRenderer* sprite = hand.get()) Tween::colorTo(*sprite, hex("#FFFFFFFF"), kFadeIn).ease(Ease::Linear);
  if (ParticleSystem* trail = rastroFirework.get()) {
    // The trail jumps to the fingertip before it is shown, so it does not start from where the
    // last rocket ended.
    if (Object* finger = fingerPosition.get()) trail->transform().setPosition(finger->transform().position());
    showTrail(true);
    trail->play();
  }
  followHand = true;
  if (AudioSource* fizz = fireworkOnAir.get()) fizz->play();
  if (ghost) Tween::moveTo(ghost->transform(), kHandMiddle, kFirstMove);
  // One round lasts 5 + 0.8 + 0.5 = 6.3 s before handExit ends it and the routine starts itself
  // again.
  co_await vb::wait(kFirstMove);
  if (Object* g = tutorialHand.get()) Tween::moveTo(g->transform(), kHandEnd, kSecondMove);
  co_await vb::wait(kSecondMove);
  // followHand is still true here, which makes handExit burst the hint's rocket.
  handExit();
  startRoutine(handTutorial(), "handTutorial");
}

// The hint's rocket bursts at the end of the demonstration (followHand) and, when
// exploteTutorialOnTouch is set, on a touch that interrupts it, but only while the
// hand is showing; a touch with no hint on screen bursts nothing. An interrupted
// hint that does not burst lets its trail run out.
void GameControllerFireworks::handExit() {
  Object* ghost = tutorialHand.get();
  // Read before the hand is deactivated below; afterwards it would be false and no hint would
  // burst.
  const bool hintShowing = ghost && ghost->activeSelf();
  if (ghost) {
    ghost->setActive(false);
    Tween::scaleTo(ghost->transform(), Vec3{1.5f, 1.5f, 1}, kHandOut);
  }
  if (AudioSource* fizz = fireworkOnAir.get()) fizz->stop();
  // At the end of a demonstration followHand is true and the rocket bursts. After a touch it is
  // already false, so exploteTutorialOnTouch alone decides between a burst and a trail that stops.
  if (hintShowing && (exploteTutorialOnTouch || followHand)) {
    playAudioClip(fireworkExplosion);
    if (Object* finger = fingerPosition.get()) exploteFirework(finger->transform().position().xy());
    showTrail(false);
  } else if (hintShowing) {
    if (ParticleSystem* trail = rastroFirework.get()) trail->stop();
  }
  // Cleared after the test above has used it; from here on onUpdate leaves the trail alone.
  followHand = false;
  if (SpriteRenderer* sprite = hand.get()) Tween::colorTo(*sprite, hex("#FFFFFF00"), kHandOut).ease(Ease::Linear);
}

}  // namespace vb
