#pragma once
// The pinball: a random look each time it drops in, a trail behind it, a speed
// limit, and eaten when it reaches the monster's mouth (tagged "Enemies").
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class BallGenerator;
class Body2D;
class Sprite;
class SpriteRenderer;
class TrailRenderer;

class BallPinBallControll : public Component {
  VB_COMPONENT(BallPinBallControll, Component)
 public:
  // Above this squared speed ((world units per second) squared) the ball slows by 1 % a frame.
  float maxVelocity = 400;
  // Told when the monster catches the ball.
  Handle<BallGenerator> ballController;
  // The trail behind the ball.
  Handle<TrailRenderer> trailBall;
  // The ball's sprite, and the looks it picks from.
  Handle<SpriteRenderer> spriteBall;
  std::vector<std::shared_ptr<Sprite>> spritesBalls;

  // Its own body.
  Handle<Body2D> rigidbodyBall;

  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void touched(const Object& other);
};

}  // namespace vb
