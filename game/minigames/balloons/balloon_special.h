#pragma once
// A balloon that drifts from right to left across the screen, swaying, and may
// carry a hanging item; a tap pops it and drops the item. Removed once it is
// left of its limit.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class BalloonItem;

class BalloonSpecial : public Component {
  VB_COMPONENT(BalloonSpecial, Component)
 public:
  // Called when popped: colour index, world point of the pop.
  using BurstCallback = std::function<void(int index, Vec2 burstPosition)>;

  // Sway amplitude, degrees.
  static constexpr float rotateAmount = 15;
  // Sway speed, radians of the sine per second.
  static constexpr float rotateSpeed = 4;
  // The fastest leftward speed, world units per second.
  static constexpr float riseSpeed = -2.75f;

  // The colours the balloon's sprite may take ("#RRGGBB"), one chosen when it is created.
  std::vector<std::string> colors{"#768CFF", "#76E8FF", "#CD76FF", "#FFF776", "#FF76D5", "#FF7684"};
  // The balloon is removed once its x (world units) is below this; its owner sets it.
  float limitX = 100;

  // Called by burst; may be empty.
  BurstCallback onBurst;
  // Current sway angle, degrees.
  float angle = 0;
  // Random sideways drift, world units per second.
  Vec3 wind;
  // Velocity, world units per second.
  Vec3 vMove;
  // Colour index reported to onBurst; never assigned, so always 0.
  std::int16_t colorType = 0;
  // The item hanging from the balloon; none when it carries nothing.
  Handle<BalloonItem> balloonItem;

  // Pops: drops the item, calls onBurst with the colour index and position, and the balloon goes.
  void burst();
  // Removes the balloon and the item it carries.
  void destroy();
  void setLimitX(float limit) { limitX = limit; }
  int getColor() const { return colorType; }
  // Hangs the item from the balloon's string (its first child), keeping the item's local position.
  void setBalloonItem(BalloonItem* item);
  void setOnBurst(BurstCallback callback) { onBurst = std::move(callback); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace vb
