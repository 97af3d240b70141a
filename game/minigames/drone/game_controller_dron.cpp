/*
 * Runs the drone flight from Init to Exit. onCreate records where the drone and the camera start,
 * and Init resets the scene from those records, so it has to run after onCreate. While playing,
 * onUpdate turns the held buttons into body velocity, keeps the drone inside its area and moves
 * cameraTarget along x, which is what the camera follower is pointed at. Leaving by the button
 * goes through exitFade and starFade to the hub; Exit hands back the follower and the phone frame.
 */
#include "game/minigames/drone/game_controller_dron.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/render/camera.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/follow_camera.h"
#include "game/helpers/respawn_in_start_position.h"
#include "game/input/on_off_button.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerDron) {
  r.field("game", &GameControllerDron::game)
      .field("phoneCase", &GameControllerDron::phoneCase)
      .field("dronComponents", &GameControllerDron::dronComponents)
      .field("phoneParticles", &GameControllerDron::phoneParticles)
      .field("camera", &GameControllerDron::camera)
      .field("dron", &GameControllerDron::dron)
      .field("lamp", &GameControllerDron::lamp)
      .field("fade", &GameControllerDron::fade)
      .field("cameraTarget", &GameControllerDron::cameraTarget)
      .field("targetXMin", &GameControllerDron::targetXMin)
      .field("targetXMax", &GameControllerDron::targetXMax)
      .field("dronVertexA", &GameControllerDron::dronVertexA)
      .field("dronVertexB", &GameControllerDron::dronVertexB)
      .field("elements", &GameControllerDron::elements)
      .field("upButton", &GameControllerDron::upButton)
      .field("downButton", &GameControllerDron::downButton)
      .field("leftButton", &GameControllerDron::leftButton)
      .field("rightButton", &GameControllerDron::rightButton)
      .field("xVelocity", &GameControllerDron::xVelocity)
      .field("yVelocity", &GameControllerDron::yVelocity)
      .field("myAudio", &GameControllerDron::myAudio)
      .method("exitFade", &GameControllerDron::exitFade)
      .method("starFade", &GameControllerDron::starFade);
}

namespace {
constexpr float kFadeSeconds = 0.5f;
// What Exit leaves on the camera follower.
constexpr float kLookAheadFactor = 1.5f, kLookAheadReturnSpeed = 0.5f, kLookAheadMoveThreshold = 0.1f;
}  // namespace

void GameControllerDron::onCreate() {
  require(dron, "dron");
  require(cameraTarget, "cameraTarget");
  require(dronVertexA, "dronVertexA");
  require(dronVertexB, "dronVertexB");
  require(targetXMin, "targetXMin");
  require(targetXMax, "targetXMax");
  for (const auto* button : {&upButton, &downButton, &leftButton, &rightButton}) require(*button, "the arrow buttons");
  if (Body2D* body = dron.get()) dronStartPosition = body->transform().position();
  if (FollowCamera* follow = follower()) cameraStartPosition = follow->transform().position();
}

// Returns the cached follower, or finds or adds one on the main camera and caches it. Without a
// main camera it logs an error and returns null, so callers check the result.
FollowCamera* GameControllerDron::follower() {
  if (FollowCamera* follow = camera.get()) return follow;
  Camera* main = Camera::main();
  if (!main) {
    logError("no main camera to follow the drone with");
    return nullptr;
  }
  FollowCamera* follow = main->object().getComponent<FollowCamera>();
  if (!follow) {
    follow = main->object().addComponent<FollowCamera>();
    // A follower made here stays idle until Init has given it a target and enabled it.
    follow->follow = false;
    follow->setEnabled(false);
  }
  camera = Handle<FollowCamera>(follow);
  return follow;
}

// A button that is not set counts as not pressed.
bool GameControllerDron::held(const Handle<OnOffButton>& button) {
  const OnOffButton* b = button.get();
  return b && b->isIn;
}

void GameControllerDron::Init() {
  showMinigame();
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  if (!game)
    if (Object* parent = object().parent()) game = parent->getComponent<Game>();
  // The drone has its own exit button; the hub's would slide away with the camera.
  if (Game* hub = game.get())
    if (Object* back = hub->backButton.get()) back->setActive(false);
  if (Object* room = dronComponents.get()) room->setActive(true);
  if (Object* overlay = fade ? &fade->object() : nullptr) overlay->setActive(false);

  if (FollowCamera* follow = follower()) {
    follow->setEnabled(true);
    follow->damping = 0;
    follow->lookAheadFactor = 0;
    follow->lookAheadReturnSpeed = 0;
    follow->lookAheadMoveThreshold = 0;
    follow->follow = true;
    follow->target = cameraTarget;
    if (Object* target = cameraTarget.get()) {
      // The follower may have been made without a target: take the offset and the start from this one.
      follow->lastTargetPosition = target->transform().position();
      // Keeps the camera's present depth: a camera at z -10 and a target at z 0 give an offset of
      // -10.
      follow->offsetZ = follow->transform().position().z - target->transform().position().z;
      follow->currentVelocity = {};
      follow->lookAheadPos = {};
      // The follower is shared with other minigames: no floor of theirs may lift the camera off the target.
      follow->yPosRestriction = target->transform().position().y;
    }
  }

  if (Body2D* body = dron.get()) {
    // The lean tween goes first, or it could go on turning the body after the rotation is set to
    // 0.
    Tween::killTweensOf(*body);
    body->setPosition(dronStartPosition.xy());
    body->setRotation(0);
    body->stop();
    body->transform().setLocalEulerAngles({0, 0, 0});
  }
  for (const auto& element : elements)
    if (RespawnInStartPosition* toy = element.get()) toy->resetComponent();
  if (Body2D* light = lamp.get()) {
    light->stop();
    light->setRotation(0);
    light->transform().setLocalEulerAngles({0, 0, 0});
  }
  if (Object* target = cameraTarget.get()) {
    const Vec3 t = target->transform().position();
    // std::clamp needs its low bound not above its high one, so targetXMin must not lie right of
    // targetXMax. With limits -3 and 3, a drone starting at -5 puts the target at -3.
    const float x = std::clamp(dronStartPosition.x, targetXMin ? targetXMin->transform().position().x : t.x,
                               targetXMax ? targetXMax->transform().position().x : t.x);
    target->transform().setPosition({x, t.y, t.z});
  }
  for (const auto& particles : phoneParticles)
    if (Object* p = particles.get()) p->setActive(false);
}

void GameControllerDron::onUpdate() {
  Body2D* body = dron.get();
  if (!body) return;
  // Opposite buttons cancel out: with both held, -4 + 4 gives 0.
  const float vx = (held(leftButton) ? -xVelocity : 0) + (held(rightButton) ? xVelocity : 0);
  const float vy = (held(downButton) ? -yVelocity : 0) + (held(upButton) ? yVelocity : 0);
  const Vec3 p = body->transform().position();

  Vec2 v = body->velocity();
  if (v.x != vx) body->setVelocity({vx, v.y});
  // Read again so that the vertical write keeps the x just set above.
  v = body->velocity();
  if (v.y != vy) body->setVelocity({v.x, vy});

  // Bumps may set the body spinning; clearing that leaves the angle to the lean tween.
  body->setAngularVelocity(0);
  // Dropping the previous tween first keeps one lean at a time instead of adding another per
  // frame. Flying right leans to -20 degrees, left to 20, and no sideways command returns to 0.
  Tween::killTweensOf(*body);
  Tween::bodyRotateTo(*body, vx == 0 ? 0 : (vx > 0 ? -kLean : kLean), kLeanSeconds);

  // Follows the buttons, not the real speed, so a drone pushed against a wall keeps the moving
  // pitch.
  if (AudioSource* motor = myAudio.get()) motor->pitch = (vx != 0 || vy != 0) ? kPitchMoving : kPitchStill;

  if (dronVertexA && dronVertexB) {
    const Vec3 a = dronVertexA->transform().position(), b = dronVertexB->transform().position();
    // Sorting the corners makes their order irrelevant. The drone's centre is what is held inside:
    // with corners at x -8 and 8, a drone at 8.3 goes back to 8.
    const Vec3 clamped{std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x)),
                       std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y)), p.z};
    if (clamped.x != p.x || clamped.y != p.y) body->transform().setPosition(clamped);
  }

  if (Object* target = cameraTarget.get()) {
    const Vec3 t = target->transform().position();
    // A missing limit falls back to the drone's own x, and the sorted range then contains that x,
    // so the target follows without a limit.
    const float low = targetXMin ? targetXMin->transform().position().x : p.x;
    const float high = targetXMax ? targetXMax->transform().position().x : p.x;
    target->transform().setPosition({std::clamp(p.x, std::min(low, high), std::max(low, high)), t.y, t.z});
  }
}

void GameControllerDron::exitFade() { restartRoutine(starFade(), "starFade"); }

// Waits a fixed half second, not for the animation to report its end, then asks the hub for entry
// 0. The fade handle is read again after the wait because the overlay may have gone meanwhile.
Routine GameControllerDron::starFade() {
  if (Animator* overlay = fade.get()) {
    overlay->object().setActive(true);
    overlay->play("fade");
  }
  co_await wait(kFadeSeconds);
  if (Animator* overlay = fade.get()) overlay->object().setActive(false);
  if (Game* hub = game.get())
    hub->selectGame(0);
  else
    logError("no hub to go back to the menu with");
}

void GameControllerDron::Exit() {
  // Comes first so that a fade still waiting cannot call selectGame(0) after the visit has ended.
  stopRoutine("starFade");
  // The fade is hidden whatever ended the visit (the Back key may leave in the middle of it).
  if (Animator* overlay = fade.get()) overlay->object().setActive(false);
  hideMinigame();
  if (Object* frame = phoneCase.get()) frame->setActive(true);
  if (Object* room = dronComponents.get()) room->setActive(false);
  if (FollowCamera* follow = follower()) {
    follow->target.reset();
    follow->reset();
    // Set after reset(), so these values are the ones left on the follower.
    follow->lookAheadFactor = kLookAheadFactor;
    follow->lookAheadReturnSpeed = kLookAheadReturnSpeed;
    follow->lookAheadMoveThreshold = kLookAheadMoveThreshold;
    follow->transform().setPosition(cameraStartPosition);
    follow->setEnabled(false);
  }
  for (const auto& particles : phoneParticles)
    if (Object* p = particles.get()) p->setActive(true);
  for (const auto* button : {&upButton, &downButton, &leftButton, &rightButton})
    if (OnOffButton* b = button->get()) b->restart();
}

}  // namespace vb
