#pragma once
// A toy control panel with no goal: a knob that clicks in 30-degree steps,
// vertical sliders that fade their own sounds in and out, a row of LED buttons
// that light for a while when touched or swept over, and three switches (a
// lever, a switch and a danger button) that handle their own touches.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Collider;
class OnOffButton;
class OnOffDelayButton;
class TouchHandler;

class GameControllerButtonBoard : public MinigameBaseController {
  VB_COMPONENT(GameControllerButtonBoard, MinigameBaseController)
 public:
  static constexpr const char* kKnobTag = "lever";
  static constexpr const char* kHandleTag = "Handler";
  static constexpr const char* kLedTag = "LedPanel";
  // Degrees of one click of the knob.
  static constexpr float kKnobStep = 30;
  // Seconds an LED stays lit in the start-up wave, and when the child lights it.
  static constexpr float kWaveLit = 0.5f;
  static constexpr float kTouchLit = 2;
  // Seconds between two LEDs of the start-up wave.
  static constexpr float kWaveStep = 0.2f;

  // The knob; its collider is tagged "lever".
  Handle<Object> perilla;
  // The slider handles, tagged "Handler"; as made, the first marks the top of the travel and
  // the third the bottom.
  std::vector<Handle<Object>> sliders;
  // One sound per slider, in the same order: the slider is its fader.
  std::vector<Handle<AudioSource>> slidersAudioSource;
  // The knob's click, played on audiosoruce.
  AudioClipRef perillaClip;
  Handle<AudioSource> audiosoruce;
  Handle<OnOffButton> palanca;
  Handle<OnOffButton> switch_;
  Handle<OnOffButton> dangerButton;
  // The LED buttons, tagged "LedPanel".
  std::vector<Handle<OnOffDelayButton>> ledButtons;

  // x: the top y of the travel, y: the bottom y (world units).
  Vec2 rangeInY;
  Handle<TouchHandler> touchHandler;
  // What the last touch began on, and what the last move was over; none for nothing.
  Handle<Collider> touchOn;
  Handle<Collider> touchOnButton;
  // The knob's angle minus the finger's direction when the touch began (degrees).
  float initialDeltaAngle = 0;
  // The knob's angle after its last click (degrees).
  float lastAngle = 0;
  // The third handle's position as made: where every handle starts.
  Vec2 startSliderPos;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Vibrates the device once for `value` milliseconds (bound to buttons in the scene).
  void vibration(int value);
  // The direction from `from` to `to` in degrees, in [0, 360).
  static float fixedAngle(Vec2 from, Vec2 to);
  // A handle at height y gives its sound this volume: 0 at the bottom of the travel, 1 at the top.
  float volumeAt(float y) const;

  // Lights each LED in turn for kWaveLit seconds, kWaveStep apart.
  Routine ledPanelButtonsAnimation();

 protected:
  void onCreate() override;

 private:
  void onTouchBegan(int fingerId, Vec2 point);
  void onTouchMoved(int fingerId, Vec2 point);
  void moveHandle(Object& handle, float y);
  void turnKnob(Vec2 point);
  OnOffDelayButton* ledOf(Collider* hit) const;
};

}  // namespace vb
