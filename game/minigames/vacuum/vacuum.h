#pragma once
// The vacuum cleaner, dragged by the child inside its area. Once grabbed it
// follows every press of that finger, wherever the finger is (clamped to the
// area); lifting the finger does not let go. It hums, and roars (pitch 2, the
// "action" animation) while a creature is within 6 of it.
#include "engine/core/world.h"
#include "game/input/drag_game_object.h"

namespace vb {

class AudioSource;
class GameControllerVacuum;
class SkeletonAnimation;

enum class VacuumState { Idle = 0, Action = 1 };

class Vacuum : public DragGameObject {
  VB_COMPONENT(Vacuum, DragGameObject)
 public:
  // A creature this close (world units) makes the vacuum roar.
  static constexpr float NEAR_DISTANCE = 6;

  // Top-left corner of the allowed area (smallest x, largest y).
  Handle<Object> limitA;
  // Bottom-right corner (largest x, smallest y).
  Handle<Object> limitB;
  // "iddle-normal" and "action".
  Handle<SkeletonAnimation> skeletonAnimation;
  VacuumState state = VacuumState::Idle;
  // The motor hum, looping.
  Handle<AudioSource> audioSource;
  Handle<GameControllerVacuum> gameControllerVacuum;

  // Idle, hum at pitch 1.
  void Init();

  void onTouchPressed(int touchFingerId, Vec2 touchPosition) override;
  // Ignored: the drag never ends.
  void onTouchEnded(int touchFingerId, Vec2 touchPosition) override;

 protected:
  void onUpdate() override;

 private:
  void setState(VacuumState next);
};

}  // namespace vb
