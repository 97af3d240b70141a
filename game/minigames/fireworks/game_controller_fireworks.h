#pragma once
// Fireworks with one rocket trail: a finger that goes down inside the sky draws
// the trail with a fizz, and when it lifts one of the pre-placed bursts goes
// off there with a bang. Every numFireworks bursts the crowd applauds. After
// 5 s untouched, a hand shows the gesture with the trail and ends it with a
// burst. It never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;

class GameControllerFireworks : public MinigameBaseController {
  VB_COMPONENT(GameControllerFireworks, MinigameBaseController)
 public:
  // Milliseconds the device vibrates when a burst goes off.
  static constexpr int VIBRATION_MS = 300;

  // The rocket's trail.
  Handle<ParticleSystem> rastroFirework;
  // Pre-placed bursts; each has at least three child particle effects.
  std::vector<Handle<Object>> fireworks;
  // The hint hand, its sprite and its fingertip.
  Handle<Object> tutorialHand;
  Handle<SpriteRenderer> hand;
  Handle<Object> fingerPosition;
  // Top-left and bottom-right corners of the sky.
  Handle<Object> vertexA;
  Handle<Object> vertexB;
  // The fizz while the rocket flies.
  Handle<AudioSource> fireworkOnAir;
  AudioClipRef fireworkExplosion;
  AudioClipRef aplauseClip;
  // Bursts between two applauses.
  int numFireworks = 5;
  // A touch that interrupts the hint makes the hint's rocket burst.
  bool exploteTutorialOnTouch = false;
  // The crowd that cheers with the applause ("applause", then "idle"); may be empty.
  Handle<SkeletonAnimation> crowd;

  // Where the finger was last seen inside the sky.
  Vec2 lastMovedTouchPosition;
  // Where the rocket started (its depth is kept while it moves).
  Vec3 fixedRastroPosition;
  // The trail rides the hint hand's fingertip.
  bool followHand = false;
  // The touch began inside the sky: its lift bursts.
  bool isGoodTap = false;
  // Bursts since the last applause.
  int fireworksDied = 0;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The hint hand goes; while it was showing its rocket bursts (with followHand, or on a touch when
  // exploteTutorialOnTouch is set) or fades.
  void handExit();
  // A burst at a point, shortly after.
  void exploteFirework(Vec2 position);

  // The hint: after 5 s the hand draws the trail upwards and it bursts; then again.
  Routine handTutorial();
  // Waits, vibrates and plays one of the bursts at the point.
  Routine wait(Vec2 position);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  void showTrail(bool shown);
};

}  // namespace vb
