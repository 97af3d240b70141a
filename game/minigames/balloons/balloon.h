#pragma once
// A rising balloon of a random colour: it sways, floats up and is removed above
// its height limit; a tap pops it. Any minigame may release these (its template
// binds the tap to burst); `quantity` counts the ones alive.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Balloon : public Component {
  VB_COMPONENT(Balloon, Component)
 public:
  // Called when popped: colour index, world point of the pop.
  using BurstCallback = std::function<void(int index, Vec2 burstPosition)>;

  // Sway amplitude, degrees.
  static constexpr float rotateAmount = 15;
  // Sway speed, radians of the sine per second.
  static constexpr float rotateSpeed = 4;
  // Upward speed, world units per second.
  static constexpr float riseSpeed = 2.75f;

  // The colours the balloon's sprite may take, one chosen when it is created.
  std::vector<Color> colors{{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 235 / 255.0f, 4 / 255.0f, 1}, {0, 1, 0, 1}};
  // The balloon is removed once its y (world units) is above this.
  float limitY = 100;

  // Called by burst; may be empty.
  BurstCallback onBurst;
  // Current sway angle, degrees.
  float angle = 0;
  // Random sideways drift, world units per second.
  Vec3 wind;
  // Velocity, world units per second: straight up plus the wind.
  Vec3 vMove;
  // Colour index reported to onBurst; never assigned, so always 0.
  std::int16_t colorType = 0;
  // Rising balloons alive now, shared by all of them.
  static int quantity;

  // Pops: onBurst with the colour index and position, then the balloon goes.
  void burst();
  // Removes the balloon without popping it.
  void destroy();
  void setLimitY(float limit) { limitY = limit; }
  int getColor() const { return colorType; }
  void setOnBurst(BurstCallback callback) { onBurst = std::move(callback); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // Takes the balloon off the live count once; true when it was still counted.
  bool uncount();
  bool counted_ = false;
};

}  // namespace vb
