/*
 * Gives the ball its look, its speed limit and its end at the monster. Each activation picks a
 * sprite and starts the trail, and each frame slows a ball that is too fast. Collisions and
 * triggers both lead to touched, which tells the generator and hides the ball until the generator
 * activates it again.
 */
#include "game/minigames/pinball/ball_pin_ball_controll.h"

#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/pinball/ball_generator.h"

namespace vb {

VB_REFLECT(BallPinBallControll) {
  r.field("maxVelocity", &BallPinBallControll::maxVelocity)
      .field("ballController", &BallPinBallControll::ballController)
      .field("trailBall", &BallPinBallControll::trailBall)
      .field("spriteBall", &BallPinBallControll::spriteBall)
      .field("spritesBalls", &BallPinBallControll::spritesBalls);
}

namespace {
const char* kMonsterTag = "Enemies";
constexpr float kSlowDown = 0.99f;  // velocity factor per frame above the limit
}  // namespace

void BallPinBallControll::onCreate() { rigidbodyBall = object().getComponent<Body2D>(); }

void BallPinBallControll::onEnable() {
  if (SpriteRenderer* sprite = spriteBall.get(); sprite && !spritesBalls.empty())
    sprite->sprite =
        spritesBalls[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(spritesBalls.size()) - 1))];
  if (TrailRenderer* trail = trailBall.get()) trail->emitting = true;
}

void BallPinBallControll::onUpdate() {
  Body2D* body = rigidbodyBall.get();
  if (!body) return;
  Vec2 v = body->velocity();
  // Compares squares, so 400 means a speed of 20. A ball at 25 (625) drops to 24.75 in the first
  // frame and, if nothing else acts on it, is under the limit after 23 frames.
  if (v.x * v.x + v.y * v.y > maxVelocity) body->setVelocity(v * kSlowDown);
}

void BallPinBallControll::onCollisionEnter(const Collision& collision) { touched(collision.object()); }

void BallPinBallControll::onTriggerEnter(Collider& other) { touched(other.object()); }

void BallPinBallControll::touched(const Object& other) {
  // The active check lets a catch count once, even if a collision and a trigger report the same
  // contact.
  if (!other.compareTag(kMonsterTag) || !object().activeInHierarchy()) return;
  if (TrailRenderer* trail = trailBall.get()) {
    trail->clear();
    trail->emitting = false;
  }
  if (BallGenerator* generator = ballController.get()) generator->StarBall();
  // Hiding comes last, after the generator has been told and the old trail cleared, so the next
  // drop shows no streak from the mouth.
  object().setActive(false);
}

}  // namespace vb
