/*
 * Turns touches on the pump's handle into strokes for the balloon. The three touch callbacks keep
 * one flag per finger in isMachineActive, and a finger coming onto the handle calls
 * touchMachineTop, which plays the pump animation, gives the balloon a stroke and puts off the
 * hint. The hint hand is invisible until handTutorial has waited its delay without being
 * restarted. Init sets the flags, hint and balloon back for a new visit, and Exit removes the
 * released balloons.
 */
#include "game/minigames/inflateballoons/game_controller_inflate_ballons.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/inflateballoons/ballon_inflable.h"

namespace vb {

VB_REFLECT(GameControllerInflateBallons) {
  r.field("machine", &GameControllerInflateBallons::machine)
      .field("ballon", &GameControllerInflateBallons::ballon)
      .field("hand", &GameControllerInflateBallons::hand)
      .field("backgroundAudioSource", &GameControllerInflateBallons::backgroundAudioSource)
      .field("ballonParent", &GameControllerInflateBallons::ballonParent)
      .method("touchMachineTop", &GameControllerInflateBallons::touchMachineTop)
      .method("pushMachine", &GameControllerInflateBallons::pushMachine)
      .method("handTutorial", &GameControllerInflateBallons::handTutorial);
}

namespace {
constexpr int kMouseFinger = 10;
constexpr float kPulseScale = 0.75f;  // the hint hand pulses to this scale and back
constexpr float kPulseTime = 1;       // seconds a leg
constexpr float kHandFade = 0.3f;     // seconds
constexpr float kHintDelay = 5;       // seconds without pumping before the hint
constexpr float kPushTime = 0.5f;     // seconds of "accion" before "idle"

Color hex(const char* text) { return Tools::hexToColor(text); }
}  // namespace

// Maps a touch to its slot in isMachineActive, or to -1 for one that is not tracked. The mouse
// shares slot 0 with the first finger.
int GameControllerInflateBallons::finger(int touchFingerId) {
  if (touchFingerId == kMouseFinger) return 0;
  return touchFingerId >= 0 && touchFingerId < kFingers ? touchFingerId : -1;
}

void GameControllerInflateBallons::onCreate() {
  if (SpriteRenderer* h = hand.get()) {
    h->color = hex("FFFFFF00");
    // The endless pulse runs on the hand's transform, while the fades run on the sprite. The other
    // methods kill only the sprite's tweens, so the pulse goes on unseen while the hand is
    // transparent.
    Tween::scaleTo(h->transform(), kPulseScale, kPulseTime).ease(Ease::Linear).loops(kInfiniteLoops, LoopType::Yoyo);
  }
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerInflateBallons::touchBegan);
    handler->touchMoved.add(this, &GameControllerInflateBallons::touchMoved);
    handler->touchEnded.add(this, &GameControllerInflateBallons::touchEnded);
    handler->SetActive(false);
  }
  require(machine, "machine");
  require(ballon, "ballon");
  require(ballonParent, "ballonParent");
}

void GameControllerInflateBallons::Init() {
  showMinigame();
  if (SpriteRenderer* h = hand.get()) {
    Tween::killTweensOf(*h);
    h->color = hex("FFFFFF00");
  }
  restartRoutine(handTutorial(), "handTutorial");
  // A flag left set from the last visit would make the first slide onto the handle count as no
  // stroke.
  isMachineActive.fill(false);
  if (AudioSource* music = backgroundAudioSource.get()) music->play();
  if (BallonInflable* pumped = ballon.get()) {
    // The stroke below brings the air from 0 to 6, so the balloon grows from nothing to scale 1.21
    // with the pump's sound. From there the thirteenth push reaches 84 and releases it.
    pumped->airOnBallon = 0;
    Tween::killTweensOf(pumped->transform());
    pumped->transform().setLocalScale(Vec3{0, 0, 0});
    pumped->resetColor();
    pumped->respire();
  }
}

void GameControllerInflateBallons::Exit() {
  hideMinigame();
  if (AudioSource* music = backgroundAudioSource.get()) music->stop();
  // Removes each child of the holder, so nothing that should last may be placed under it.
  if (Object* holder = ballonParent.get())
    for (const auto& released : holder->children()) released->destroy();
}

// Looks at the one collider the query returns, so another collider lying over the handle can block
// it. hit2D is overwritten each time, also with an empty handle when nothing is hit.
bool GameControllerInflateBallons::onHandle(Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  hit2D = Handle<Collider>(hit);
  return hit && hit->object().compareTag(kHandleTag);
}

void GameControllerInflateBallons::touchBegan(int fingerId, Vec2 point) {
  const int f = finger(fingerId);
  if (f < 0 || !onHandle(point)) return;
  isMachineActive[static_cast<std::size_t>(f)] = true;
  touchMachineTop();
}

// A stroke is given only on the way in: a finger resting or moving on the handle pumps once, and
// has to leave it and return for the next stroke.
void GameControllerInflateBallons::touchMoved(int fingerId, Vec2 point) {
  const int f = finger(fingerId);
  if (f < 0) return;
  bool& active = isMachineActive[static_cast<std::size_t>(f)];
  if (!onHandle(point)) {
    active = false;
  } else if (!active) {
    active = true;
    touchMachineTop();
  }
}

void GameControllerInflateBallons::touchEnded(int fingerId, Vec2) {
  // Cleared wherever the finger is lifted, on the handle or off it.
  if (const int f = finger(fingerId); f >= 0) isMachineActive[static_cast<std::size_t>(f)] = false;
}

void GameControllerInflateBallons::touchMachineTop() {
  // Restarts the wait, so the hint shows only after 5 s without a stroke from any finger.
  restartRoutine(handTutorial(), "handTutorial");
  if (SpriteRenderer* h = hand.get()) {
    // Stops a fade in that may be under way, which would work against the fade out.
    Tween::killTweensOf(*h);
    Tween::colorTo(*h, hex("FFFFFF00"), kHandFade);
  }
  // Restarted so that the previous stroke's pending switch to "idle" cannot cut this stroke's
  // animation short.
  restartRoutine(pushMachine(), "pushMachine");
  if (BallonInflable* pumped = ballon.get()) pumped->respire();
}

Routine GameControllerInflateBallons::pushMachine() {
  if (SkeletonAnimation* pump = machine.get()) pump->setAnimation(0, "accion", false);
  co_await wait(kPushTime);
  if (SkeletonAnimation* pump = machine.get()) pump->setAnimation(0, "idle", true);
}

// Fades the hand in once; it then stays visible until the next stroke or Init hides it.
Routine GameControllerInflateBallons::handTutorial() {
  co_await wait(kHintDelay);
  if (SpriteRenderer* h = hand.get()) {
    Tween::killTweensOf(*h);
    Tween::colorTo(*h, hex("FFFFFFFF"), kHandFade);
  }
}

}  // namespace vb
