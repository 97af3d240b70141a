#pragma once
// Fireworks with up to eleven rockets at once, one per finger: a finger that
// goes down inside the sky draws a rocket with a fizzing trail, and the rocket
// bursts where the finger lifts. Every numFireworks bursts the crowd applauds.
// After 5 s without a rocket, a hand shows the gesture with a silent rocket of
// its own. It never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Firework;
class SkeletonAnimation;
class SpriteRenderer;

class GameControllerFirework2 : public MinigameBaseController {
  VB_COMPONENT(GameControllerFirework2, MinigameBaseController)
 public:
  // Seconds of the hint: how long the hand takes to fade in is SECONDTUTOTIME - FIRSTTUTOTIME.
  static constexpr float FIRSTTUTOTIME = 0.4f;
  static constexpr float SECONDTUTOTIME = 0.5f;
  // Rockets, one per finger id from 0.
  static constexpr int ROCKETS = 11;

  // Holder of the rockets (and of their bursts).
  Handle<Object> fireworksParent;
  // Top-left and bottom-right corners of the sky.
  Handle<Object> vertexA;
  Handle<Object> vertexB;
  // The hint hand's fingertip; the hint's rocket rides it.
  Handle<Object> fingerPosition;
  // The rocket template.
  Handle<Firework> fireworkBase;
  // The hint hand and its sprite.
  Handle<Object> tutorialHand;
  Handle<SpriteRenderer> hand;
  AudioClipRef aplauseClip;
  // Bursts between two applauses.
  int numFireworks = 5;
  // The crowd that cheers with the applause ("applause", then "idle"); may be empty.
  Handle<SkeletonAnimation> crowd;

  // The rockets of this visit, by finger id.
  std::vector<Handle<Firework>> fireworks;
  // The hint's rocket.
  Handle<Firework> tutoFirework;
  // Bursts since the last applause.
  int fireworksDied = 0;
  // Some rocket is being drawn.
  bool fireworksOnAir = false;
  // The hint sequence runs.
  bool tutorialLaunched = false;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The hint hand goes: it grows and fades, and its rocket fades without bursting.
  void handExit();
  // A point held inside the sky.
  Vec2 fixTouchPosition(Vec2 p) const;

  // The hint: after 5 s the hand draws a rocket upwards; then again.
  Routine handTutorial();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  Firework* rocketOf(int fingerId) const;
  void removeRockets();
};

}  // namespace vb
