#pragma once
// The inflating balloons: every press on the pump's handle blows the balloon
// on the pump up a little; a full balloon is let go and a new one starts. Up to
// five fingers pump, each once per press (a finger sliding onto the handle
// pumps once too). A hand pulses over the pump after 5 s without pumping. The
// minigame never completes.
#include <array>

#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class BallonInflable;
class Collider;
class SkeletonAnimation;
class SpriteRenderer;

class GameControllerInflateBallons : public MinigameBaseController {
  VB_COMPONENT(GameControllerInflateBallons, MinigameBaseController)
 public:
  // Fingers that pump; the mouse counts as finger 0.
  static constexpr int kFingers = 5;
  // Tag of the pump handle's collider.
  static constexpr const char* kHandleTag = "Bomba";

  // The pump: "accion" (once) and "idle" (looping).
  Handle<SkeletonAnimation> machine;
  // The balloon on the pump.
  Handle<BallonInflable> ballon;
  // The hint hand over the pump.
  Handle<SpriteRenderer> hand;
  // The music.
  Handle<AudioSource> backgroundAudioSource;
  // Holds the released balloons.
  Handle<Object> ballonParent;

  // The collider under the last touch point.
  Handle<Collider> hit2D;
  // Whether finger 0 to 4 is on the handle.
  std::array<bool, kFingers> isMachineActive{};

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // One stroke: the pump pushes, the balloon takes a breath of air, the hint waits again.
  void touchMachineTop();

  // Timed sequences, by their names.
  // The pump plays "accion", then "idle" after 0.5 s.
  Routine pushMachine();
  // After 5 s the hint hand fades in.
  Routine handTutorial();

  // The controller's own dispatcher's reports (finger id, world point).
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

  // Finger 0 to 4 for a report's id (the mouse's 10 is 0); -1 for ids this minigame ignores.
  static int finger(int touchFingerId);

 protected:
  void onCreate() override;

 private:
  bool onHandle(Vec2 point);
};

}  // namespace vb
