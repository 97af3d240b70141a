/*
 * Times the table's rounds with one reused ball. Enabling hides the ball and runs GenBall, which
 * counts down, sets Active and drops the ball. When the ball reports that it was caught, StarBall
 * starts the monster's eating and schedules RegenBall for the next drop. Disabling clears Active
 * and cancels both the countdown and any pending drop.
 */
#include "game/minigames/pinball/ball_generator.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/pinball/monster_anim_controller.h"

namespace vb {

VB_REFLECT(BallGenerator) {
  r.field("animMonsterController", &BallGenerator::animMonsterController)
      .field("gameObjectBall", &BallGenerator::gameObjectBall)
      .field("animationTime", &BallGenerator::animationTime)
      .field("textCount", &BallGenerator::textCount)
      .field("audioCount", &BallGenerator::audioCount)
      .field("audioStart", &BallGenerator::audioStart)
      .field("audioGame", &BallGenerator::audioGame)
      .method("StarBall", &BallGenerator::StarBall)
      .method("RegenBall", &BallGenerator::RegenBall)
      .method("GenBall", &BallGenerator::GenBall);
}

namespace {
constexpr float kCountStep = 1;     // seconds per number
constexpr float kPitchStep = 0.1f;  // added to the count's pitch per number
constexpr float kDropHeight = 11;   // world y of a new ball
constexpr int kDropMinX = -5;       // world x of a new ball: a whole number in [-5, 5]
constexpr int kDropMaxX = 5;
}  // namespace

void BallGenerator::onCreate() {
  // Kept before any countdown raises it, so every count can start from the same pitch.
  if (AudioSource* source = audioGame.get()) startPitch_ = source->pitch;
  if (!gameObjectBall) Log::error("BallGenerator '" + object().name() + "': needs gameObjectBall set in the scene");
}

void BallGenerator::onEnable() {
  if (TextRenderer* text = textCount.get()) text->object().setActive(true);
  if (Object* ball = gameObjectBall.get()) ball->setActive(false);
  // Leaves a single countdown running, so two can't change the pitch and text at once.
  stopAllRoutines();
  startRoutine(GenBall(), "GenBall");
}

void BallGenerator::onDisable() {
  Active = false;
  stopAllRoutines();
  cancelInvoke("RegenBall");
  if (AudioSource* source = audioGame.get()) source->pitch = startPitch_;
}

Routine BallGenerator::GenBall() {
  if (AudioSource* source = audioGame.get()) source->pitch = startPitch_;
  for (int n = 3; n >= 1; --n) {
    if (AudioSource* source = audioGame.get()) {
      source->stop();
      source->clip = audioCount;
      // From a source pitch of 1, the numbers 3, 2 and 1 sound at 1.1, 1.2 and 1.3; the start clip
      // then returns to 1.
      source->pitch += kPitchStep;
      source->play();
    }
    if (TextRenderer* text = textCount.get()) text->text = std::to_string(n);
    co_await wait(kCountStep);
  }
  if (AudioSource* source = audioGame.get()) {
    source->pitch = startPitch_;
    source->clip = audioStart;
    source->play();
  }
  // Set only after the last number's second has passed; until then RegenBall does nothing.
  Active = true;
  dropBall();
}

// The delay runs on this component rather than on the ball, which hides itself right after this
// call.
void BallGenerator::StarBall() {
  if (MonsterAnimController* monster = animMonsterController.get()) monster->EatingAnimation();
  invoke("RegenBall", animationTime);
}

void BallGenerator::RegenBall() {
  if (!Active) return;
  stopAllRoutines();
  dropBall();
}

// The ball is placed while still hidden and activated last, because its onEnable picks a new look
// and turns the trail on, which should begin at the top.
void BallGenerator::dropBall() {
  if (Object* ball = gameObjectBall.get()) {
    float x = static_cast<float>(world().random().rangeInt(kDropMinX, kDropMaxX));
    ball->transform().setPosition({x, kDropHeight, 0});
    // A new ball starts at rest, whatever speed the last one was eaten at.
    if (auto* body = ball->getComponent<Body2D>()) {
      body->setPosition({x, kDropHeight});
      body->stop();
    }
    ball->setActive(true);
  }
  if (TextRenderer* text = textCount.get()) {
    text->text.clear();
    text->object().setActive(false);
  }
}

}  // namespace vb
