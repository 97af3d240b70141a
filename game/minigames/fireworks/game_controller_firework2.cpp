/*
 * Gives finger ids 0 to 10 a rocket each, found by index in the list that Init fills with copies
 * of the template. The touch handlers pass points on to that rocket and count the lifts it reports
 * as bursts. The hint is driven by polling: onUpdate looks for a rocket in the air and starts or
 * stops the handTutorial routine, with tutorialLaunched telling whether one is already under way.
 * Init has to run before a touch can find a rocket, and Exit destroys the copies.
 */
#include "game/minigames/fireworks/game_controller_firework2.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/fireworks/firework.h"
#include "game/minigames/fireworks/sky.h"

namespace vb {

VB_REFLECT(GameControllerFirework2) {
  r.field("fireworksParent", &GameControllerFirework2::fireworksParent)
      .field("vertexA", &GameControllerFirework2::vertexA)
      .field("vertexB", &GameControllerFirework2::vertexB)
      .field("fingerPosition", &GameControllerFirework2::fingerPosition)
      .field("fireworkBase", &GameControllerFirework2::fireworkBase)
      .field("tutorialHand", &GameControllerFirework2::tutorialHand)
      .field("hand", &GameControllerFirework2::hand)
      .field("aplauseClip", &GameControllerFirework2::aplauseClip)
      .field("numFireworks", &GameControllerFirework2::numFireworks)
      .field("crowd", &GameControllerFirework2::crowd)
      .method("handExit", &GameControllerFirework2::handExit)
      .method("handTutorial", &GameControllerFirework2::handTutorial);
}

namespace {
// Lies outside the ids 0 to 10 that rocketOf accepts, so the hint shares no id with a playing
// finger's rocket.
constexpr int kTutorialFinger = 15;
constexpr Vec3 kHandStart{-0.22f, -4.75f, -1};
constexpr Vec3 kHandMiddle{1.55f, -1.12f, -1};
constexpr Vec3 kHandEnd{0, 0.7f, -1};
constexpr float kHandOut = 0.5f;  // seconds the hand takes to go
Color hex(const char* text) { return Tools::hexToColor(text); }
}  // namespace

void GameControllerFirework2::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerFirework2::touchBegan);
    handler->touchMoved.add(this, &GameControllerFirework2::touchMoved);
    handler->touchEnded.add(this, &GameControllerFirework2::touchEnded);
    handler->SetActive(false);
  }
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
  if (numFireworks < 1) {
    logError("numFireworks must be 1 or more, not " + std::to_string(numFireworks) + "; taking 1");
    numFireworks = 1;
  }
  Firework* base = require(fireworkBase, "fireworkBase");
  Object* finger = require(fingerPosition, "fingerPosition");
  require(fireworksParent, "fireworksParent");
  if (base && finger) {
    // The copy hangs under the fingertip at local zero, so it follows the fingertip without being
    // moved here.
    Object* copy = instantiate(base->object(), finger);
    copy->transform().setLocalPosition(Vec3{0, 0, 0});
    tutoFirework = copy->getComponent<Firework>();
  }
}

void GameControllerFirework2::Init() {
  showMinigame();
  removeRockets();
  fireworks.clear();
  if (Firework* base = fireworkBase.get(); base && fireworksParent) {
    for (int i = 0; i < ROCKETS; ++i) {
      Object* copy = instantiate(base->object(), fireworksParent.get());
      copy->transform().setLocalPosition(Vec3{0, 0, 0});
      copy->setActive(true);
      fireworks.emplace_back(copy->getComponent<Firework>());
    }
  }
  // Lowered before the routine starts, because handTutorial raises it itself. Lowering it
  // afterwards could make onUpdate take a running hint for a missing one and start a second.
  tutorialLaunched = false;
  fireworksDied = 0;
  restartRoutine(handTutorial(), "handTutorial");
  if (SpriteRenderer* sprite = hand.get()) sprite->color = hex("#FFFFFF00");
  if (Firework* hint = tutoFirework.get()) {
    hint->object().setActive(true);
    if (AudioSource* fizz = hint->audioSource.get()) fizz->volume = 0;
  }
}

void GameControllerFirework2::Exit() {
  stopRoutine("handTutorial");
  hideMinigame();
  removeRockets();
  if (tutorialLaunched) {
    handExit();
    tutorialLaunched = false;
  }
}

// Rockets of an earlier visit (and their bursts) go; a Restart does not double them.
void GameControllerFirework2::removeRockets() {
  if (Object* holder = fireworksParent.get())
    for (const auto& child : holder->children()) child->destroy();
}

Vec2 GameControllerFirework2::fixTouchPosition(Vec2 p) const { return clampToSky(vertexA.get(), vertexB.get(), p); }

Firework* GameControllerFirework2::rocketOf(int fingerId) const {
  // The last test covers a list that is still empty, before Init or when the template or holder is
  // not set. Id 10 gives the last rocket, id 11 gives null.
  if (fingerId < 0 || fingerId >= ROCKETS || fingerId >= static_cast<int>(fireworks.size())) return nullptr;
  return fireworks[static_cast<std::size_t>(fingerId)].get();
}

void GameControllerFirework2::touchBegan(int fingerId, Vec2 point) {
  if (!insideSky(vertexA.get(), vertexB.get(), point)) return;
  if (Firework* rocket = rocketOf(fingerId)) rocket->touchBegan(fingerId, point);
}

void GameControllerFirework2::touchMoved(int fingerId, Vec2 point) {
  // The point is clamped, not rejected, so a finger dragged past the border keeps its rocket
  // sliding along the edge.
  if (Firework* rocket = rocketOf(fingerId)) rocket->touchMoved(fingerId, fixTouchPosition(point));
}

// A finger beyond the eleventh has no rocket: its lift is ignored like its touches.
void GameControllerFirework2::touchEnded(int fingerId, Vec2 point) {
  Firework* rocket = rocketOf(fingerId);
  if (!rocket || !rocket->touchEnded(fingerId, fixTouchPosition(point))) return;
  // With numFireworks at 5, the fifth counted lift makes 5 >= 5: the crowd applauds and the count
  // starts again from 0. Lifts for which the rocket returns false never get here.
  if (++fireworksDied >= numFireworks) {
    applaud(audioSource.get(), aplauseClip, crowd.get());
    fireworksDied = 0;
  }
}

// A rocket in the air cancels the hint, even during its opening wait. With no rocket and no hint,
// a new one starts and its 5 s count from zero. In the two remaining combinations nothing changes,
// so the routine is not restarted on every update.
void GameControllerFirework2::onUpdate() {
  fireworksOnAir = false;
  for (const auto& f : fireworks)
    if (Firework* rocket = f.get(); rocket && rocket->isActive) fireworksOnAir = true;
  if (fireworksOnAir && tutorialLaunched) {
    stopRoutine("handTutorial");
    tutorialLaunched = false;
    handExit();
  } else if (!fireworksOnAir && !tutorialLaunched) {
    startRoutine(handTutorial(), "handTutorial");
  }
}

Routine GameControllerFirework2::handTutorial() {
  // Raised before the wait, so onUpdate sees the hint as running during those 5 s too and does not
  // start another.
  tutorialLaunched = true;
  co_await wait(5);
  Object* ghost = tutorialHand.get();
  if (ghost) {
    ghost->transform().setPosition(kHandStart);
    // Undoes the growth to 1.5 left by handExit, in 0.5 - 0.4 = 0.1 s.
    Tween::scaleTo(ghost->transform(), Vec3{1, 1, 1}, SECONDTUTOTIME - FIRSTTUTOTIME);
  }
  if (SpriteRenderer* sprite = hand.get()) {
    sprite->color = hex("#FFFFFF00");
    Tween::colorTo(*sprite, hex("#FFFFFFFF"), SECONDTUTOTIME - FIRSTTUTOTIME).ease(Ease::Linear);
  }
  if (Firework* hint = tutoFirework.get(); hint && fingerPosition)
    hint->touchBegan(kTutorialFinger, fingerPosition->transform().position().xy());
  if (ghost) Tween::moveTo(ghost->transform(), kHandMiddle, FIRSTTUTOTIME);
  co_await wait(FIRSTTUTOTIME);
  // The handle is read again because the hand may have gone while the routine was suspended.
  if (Object* g = tutorialHand.get()) Tween::moveTo(g->transform(), kHandEnd, SECONDTUTOTIME);
  co_await wait(SECONDTUTOTIME);
  handExit();
  // The hint loops by starting itself anew, with tutorialLaunched still true. The 0.5 s fade begun
  // by handExit ends well inside the next 5 s wait.
  startRoutine(handTutorial(), "handTutorial");
}

void GameControllerFirework2::handExit() {
  if (Object* ghost = tutorialHand.get()) Tween::scaleTo(ghost->transform(), Vec3{1.5f, 1.5f, 1}, kHandOut);
  if (Firework* hint = tutoFirework.get(); hint && fingerPosition)
    hint->touchEndedTutorial(kTutorialFinger, fingerPosition->transform().position().xy(), false);
  if (SpriteRenderer* sprite = hand.get()) Tween::colorTo(*sprite, hex("#FFFFFF00"), kHandOut).ease(Ease::Linear);
}

}  // namespace vb
