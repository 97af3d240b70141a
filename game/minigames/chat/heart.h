#pragma once
// A rising heart of the hearts effect: it sways, floats up and is removed above
// its height limit; a tap (bound in its template) bursts it. `quantity` counts
// the ones alive, however they go (risen away, burst, or destroyed with their
// holder when a minigame leaves).
#include <functional>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Heart : public Component {
  VB_COMPONENT(Heart, Component)
 public:
  // Called when burst, with the world point of the burst.
  using BurstCallback = std::function<void(Vec2 burstPosition)>;

  // Sway speed, radians of the sine per second.
  static constexpr float rotateSpeed = 4;
  // Upward speed, world units per second.
  static constexpr float riseSpeed = 2.75f;
  // Hearts alive now, shared by all of them.
  static int quantity;

  // The heart is removed once its y (world units) is above this.
  float limitY = 100;
  // Called by burst; may be empty.
  BurstCallback onBurst;
  // Sway amplitude, degrees; drawn from 10.1 to 20.1 when first enabled.
  float rotateAmount = 0;
  // Current sway angle (z, degrees).
  Vec3 angle;
  // Random sideways drift, world units per second.
  Vec3 wind;
  // Velocity, world units per second: straight up plus the wind.
  Vec3 vMove;

  // Calls onBurst with its position, then the heart goes.
  void burst();
  void setLimitY(float limit) { limitY = limit; }
  void setOnBurst(BurstCallback callback) { onBurst = std::move(callback); }

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // Takes the heart off the live count once.
  void uncount();
  void remove();
  bool counted_ = false;
  bool everEnabled_ = false;
};

}  // namespace vb
