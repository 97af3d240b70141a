#pragma once
// Scrolls a sprite, or an endless strip of copies of it, across the screen at a
// constant speed, wrapping at the screen edge: moving backgrounds.
#include <vector>

#include "engine/core/world.h"

namespace vb {
class Renderer;
}

namespace vb::Helpers {

class Parallax : public Component {
  VB_COMPONENT(Parallax, Component)
 public:
  enum class ParallaxOrientation { X, Y };
  enum class ParallaxType { simple, complete };
  // Values of state.
  static constexpr int INIT = 0;
  static constexpr int STOP = 1;
  static constexpr int MOVE = 2;

  // Axis of travel.
  ParallaxOrientation parallaxOrientation = ParallaxOrientation::X;
  // Move this one sprite, or fill the screen with copies of it.
  ParallaxType parallaxType = ParallaxType::simple;
  // INIT, STOP or MOVE.
  int state = INIT;
  // Speed, world units per second.
  float velocity = 1;
  // False: travel towards negative x (or y); true: towards positive.
  bool reverse = false;
  // Start moving at once.
  bool autoplay = true;
  // Keep moving after a wrap; false stops at the first one.
  bool autorestart = true;

  // The camera's view, world units.
  float screenWidth = 0, screenHeight = 0;
  // The sprite's size, world units.
  float width = 0, height = 0;
  // World positions of the screen's bottom-left and top-right corners.
  Vec2 pointA, pointB;
  // Copies made for complete.
  int quantity = 0;
  // Coordinate where a copy re-enters, and where it leaves (world units).
  float originPosition = 0, limitPosition = 0;
  // +1 when reverse, else -1.
  int direction = -1;
  // The copies (complete).
  std::vector<Handle<Object>> tiles;

  // Starts or resumes moving.
  void play() { state = MOVE; }
  // Holds every copy where it is.
  void stop() { state = STOP; }
  // INIT, STOP or MOVE.
  int getState() const { return state; }
  // Speed in world units per second.
  void setVelocity(float v) { velocity = v; }
  // Puts this object back at the re-entry coordinate.
  void setInitPosition();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  float size() const { return parallaxOrientation == ParallaxOrientation::X ? width : height; }
  float coordinate(const Object& o) const;
  void setCoordinate(Object& o, float value) const;
  bool passedLimit(float value) const;
  bool measured_ = false;  // sizes and screen corners are usable
  bool initialised_ = false;
  bool isCopy_ = false;
};

}  // namespace vb::Helpers
