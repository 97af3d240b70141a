#pragma once
// A fidget spinner: a swipe across its blades turns it with the finger; let go,
// it spins on at the swipe's average speed (at most maxVelocity) and slows by
// 50 degrees per second every second. Its hum gets louder and higher with the
// speed, and a slow or a fast set of particles shows. Dragged by its centre it
// moves inside a frame. A hint hand shows the swipe 5 s after it comes to rest.
// No goal, no completion.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class SpriteRenderer;
class TouchHandler;

class GameControllerFidgetSpinner : public MinigameBaseController {
  VB_COMPONENT(GameControllerFidgetSpinner, MinigameBaseController)
 public:
  // Degrees per second of spin lost every second.
  static constexpr float kDeceleration = 50;
  // Degrees per second at which the hum of a swipe is loudest (world units per second of finger).
  static constexpr float kSwipeSpeedForFullHum = 35;
  // Factor from the swipe's average finger speed (world units per second) to degrees per second.
  static constexpr float kReleaseFactor = 100;

  // The spinner's centre, for the sense of a swipe.
  Handle<Object> originPoint;
  // The spinner: turned about z and moved by the centre drag.
  Handle<Object> fidgetSpinner;
  // The hint: child 0 the hand (with a sprite), child 1 the point the hand slides to.
  Handle<Object> tutorialObject;
  // Top-left and bottom-right corners of the frame the centre may be dragged in.
  Handle<Object> vertexA;
  Handle<Object> vertexB;
  // Shown below half the top speed, and from half the top speed up.
  Handle<Object> particlesSlow;
  Handle<Object> particlesFast;
  // Played once on the hum's source when a swipe lets go.
  AudioClipRef whooshClip;
  // The looping hum.
  Handle<AudioSource> fidgetSpinnerAudioSource;
  Handle<AudioSource> backgroundMusic;

  // Top spin, degrees per second.
  float maxVelocity = 2000;
  // World units kept between the centre and the frame.
  float apothem = 1.45f;

  Handle<TouchHandler> touchHandler;
  Vec2 lastPoint;
  Vec2 originPosition;
  // A finger is down.
  bool touchOn = false;
  Handle<Object> handTutorial;
  int tutorialStep = 0;
  Handle<SpriteRenderer> spriteHand;
  Vec3 startPosition;
  // While swiping the turning sense (+1 counter-clockwise, -1); while spinning freely the
  // signed spin in degrees per second.
  float direction = 0;
  bool directionPositive = true;
  // A swipe on the blades is in progress.
  bool collideTouch = false;
  // A drag by the centre is in progress.
  bool collideCenter = false;
  bool isTutorialPlaying = false;
  bool comingFromMax = false;
  // Samples of the swipe speed (world units per second).
  int numOfSpeeds = 0;
  float totalSpeeds = 0;
  // The spinner's local z angle at the end of the last frame.
  float lastAngle = 0;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The hum at speed `velocity` out of `maxVelocityNeeded`: louder and, past half, higher.
  void fidgetAudioSourceRitmo(float maxVelocityNeeded, float velocity);
  // The slow particles below half the top speed, else the fast ones.
  void setParticles(float velocity);

  // Timed sequences, started and stopped by their names.
  // After 5 s the hint hand appears.
  Routine tutorialIn();
  // The hint hand grows, fades and goes.
  Routine tutorialOut();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  float angle() const;
  void turnBy(float degrees);
  void hideHint();
  Handle<Object> handTarget_;
};

}  // namespace vb
