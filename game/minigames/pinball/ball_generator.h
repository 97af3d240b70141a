#pragma once
// The countdown and the ball drops: each time the table is shown it counts 3,
// 2, 1 (the count clip a little higher each time, the number on show), then a
// ball drops in from the top; after the monster has eaten a ball, the next one
// drops in animationTime seconds later.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class MonsterAnimController;
class TextRenderer;

class BallGenerator : public Component {
  VB_COMPONENT(BallGenerator, Component)
 public:
  // The monster that eats the ball.
  Handle<MonsterAnimController> animMonsterController;
  // The ball (one, reused).
  Handle<Object> gameObjectBall;
  // Seconds between the monster catching the ball and the next ball.
  float animationTime = 2;
  // The countdown's number.
  Handle<TextRenderer> textCount;
  // The count's clip (its pitch rises each step) and the start's clip.
  AudioClipRef audioCount;
  AudioClipRef audioStart;
  // Plays them.
  Handle<AudioSource> audioGame;
  // The countdown is over and balls drop.
  bool Active = false;

  // The monster caught the ball: it eats, and a new ball comes after animationTime.
  void StarBall();
  // Drops a new ball, once the game has started.
  void RegenBall();

  // The countdown, then the first ball.
  Routine GenBall();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void dropBall();
  // The count climbs from the source's own pitch each time, whatever a countdown cut short left.
  float startPitch_ = 1;
};

}  // namespace vb
