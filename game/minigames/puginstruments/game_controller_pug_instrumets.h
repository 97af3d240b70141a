#pragma once
// The pug band: a panel of three buttons chooses the tambourine, the maracas or
// the pug's own hands; a tap on the left or right hit zone of the instrument
// makes the pug strike it with that paw: the strike animation, a squash of the
// struck part, its sound, a burst and then a shock wave, and back to idle. Two
// clouds drift behind; a pointing hand shows up after 5 s without a strike. It
// never completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Collider;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
class TouchHandler;

class GameControllerPugInstrumets : public MinigameBaseController {
  VB_COMPONENT(GameControllerPugInstrumets, MinigameBaseController)
 public:
  // Seconds without a strike before the hint hand shows.
  static constexpr float kHintDelay = 5;
  // Uniform scale and seconds of each leg of the hint hand's pulse.
  static constexpr float kHintPulseScale = 0.75f, kHintPulseLeg = 0.6f;
  // Uniform scale of a struck part and seconds of each half of the squash.
  static constexpr float kSquashScale = 0.5f, kSquashLeg = 0.15f;
  // The shock wave comes this many seconds before the end of the strike animation,
  // and idle this many after it.
  static constexpr float kWaveLead = 0.8f;

  // Played when an instrument is chosen.
  Handle<AudioSource> plop;
  // The three panel buttons (tambourine, maracas, hands), each with a sprite and a box collider.
  std::vector<Handle<Object>> instrumentsPanel;
  // The highlighted look of each panel button.
  std::vector<std::shared_ptr<Sprite>> instrumentsSpriteSelected;
  // The pug; animations on track 0.
  Handle<SkeletonAnimation> pug;
  // The three instruments; only the chosen one is shown.
  std::vector<Handle<Object>> allInstruments;
  // The pointing hint hand.
  Handle<Object> indicatorHand;
  // Shock waves of a left and a right strike.
  Handle<ParticleSystem> wave1;
  Handle<ParticleSystem> wave2;
  // Background clouds (at least 2 drift).
  std::vector<Handle<Object>> clouds;
  // Strike bursts: 0 for the tambourine and the maracas, 1 for the hands.
  std::vector<Handle<ParticleSystem>> particleSystem;
  // The left and right struck parts of the tambourine, the maracas and the hands.
  std::vector<Handle<Object>> tamborTransform;
  std::vector<Handle<Object>> maracaTransform;
  std::vector<Handle<Object>> footTransform;
  // The left and right strike sounds of each instrument.
  std::vector<AudioClipRef> tamborClip;
  std::vector<AudioClipRef> maracaClip;
  std::vector<AudioClipRef> footClip;

  // Each panel button's normal look, read at creation.
  std::vector<std::shared_ptr<Sprite>> instrumentsSrite;
  // Local scale of the left part of each instrument at creation.
  std::vector<Vec3> startScale;
  // World position of each cloud at creation.
  std::vector<Vec3> cloudsStartPos;
  // The chosen instrument (0 tambourine, 1 maracas, 2 hands).
  int indexActive = 0;
  // The collider under the last touch; none when there was none.
  Handle<Collider> touchOn;

  // Shows the minigame with a random instrument; the hint comes after 5 s.
  void Init() override;
  void Restart() override { Init(); }
  // Hides the minigame and its instruments; touches stop.
  void Exit() override;

  // Chooses an instrument (the panel buttons call it with 0, 1, 2).
  void enableInstrumen(int index);
  // A strike: animationName is one of the six "hit-" animations.
  void runPugAnimation(std::string animationName);
  // The touch-began listener: a hit zone (tag "Pug") under the point starts its strike.
  void touchBegan(int fingerId, Vec2 position);

  // Shows the hint hand after 5 s.
  Routine handIndication();
  // Starts the endless drift of clouds 0 and 1.
  Routine cloudsAnimation();
  // Squash of the left / right part of the chosen instrument.
  Routine lefAnimation();
  Routine rightAnimation();
  // Back to idle after a strike: the shock wave, then the struck instrument's idle.
  Routine wait(std::string animationName);

 protected:
  void onCreate() override;

 private:
  Routine squash(int side);
  // The struck part of an instrument on a side; null when the scene has none.
  Object* part(int instrument, int side) const;
  // The clip of an instrument's side; empty when the scene has none.
  AudioClipRef clip(int instrument, int side) const;
  // Puts every struck part back at its start scale.
  void restoreParts();
};

}  // namespace vb
