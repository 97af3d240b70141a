#pragma once
// The balloon on the pump, and the template of the balloons it lets go. Each
// pump stroke blows it up a little; the stroke that fills it releases a copy,
// which at random flies away (and bursts when tapped), escapes whistling along
// a path while it shrinks, or bursts at once; the pump's balloon then starts
// again, empty, in a new colour. Its first three children are its looks: small,
// big and escaping.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class FollowPoints;
class ParticleSystem;
class SpriteRenderer;

class BallonInflable : public Component {
  VB_COMPONENT(BallonInflable, Component)
 public:
  // What the balloon is doing.
  static constexpr int kOnPump = 0, kBursting = 1, kEscaping = 2, kFlying = 3;
  // Scale per unit of air.
  static constexpr float UNITAIR = 0.035f;
  // Air one stroke adds, and the air at which the balloon is full.
  static constexpr float kStroke = 6;
  static constexpr float kFull = 80;

  // Its children are the way points of the escape.
  Handle<Object> follower;
  // Where released copies are put.
  Handle<Object> ballonParent;
  // Pump, burst and escaping air.
  AudioClipRef inflateClip;
  AudioClipRef explosionClip;
  AudioClipRef desInflateClip;
  // Plays them.
  Handle<AudioSource> audioSource;
  // The burst.
  Handle<ParticleSystem> particles;
  // The balloon colours.
  std::vector<Color> colors;
  // Air in the balloon; -1 for a released balloon that flies or bursts.
  float airOnBallon = 10;
  // 0 on the pump, 1 bursting, 2 escaping, 3 flying away.
  int flow = kOnPump;
  // The x scale when the escape began.
  float maxSize = 0;
  // The escape slows by 3 units per second each second; it never goes slower than this
  // (world units per second), so it never turns back along its path.
  float minCourseSpeed = 1;

  // The way points (children of follower), taken when the balloon is made.
  std::vector<Handle<Object>> points;
  // Moves the escaping balloon along points.
  Handle<FollowPoints> followPoints;
  // The three looks: small, big, escaping.
  std::vector<Handle<SpriteRenderer>> ballonStatus;
  // The body the flying balloon rises with.
  Handle<Body2D> rigidbody;

  // One stroke of the pump: a little more air, or, when full, a released copy and a new balloon.
  void respire();
  // Gives all three looks one of the colours, drawn at random.
  void resetColor();
  // A tap on the balloon: a flying balloon bursts.
  void onTouch();
  // The device buzzes 20 times, one every 0.1 s, for 500 ms each.
  Routine moveVibration();

  // What a released copy does: flies away, escapes along the path, bursts.
  void ballonSucces();
  void startCourse();
  void explote();
  // Timed sequences, by their names: removal after the burst's sound, removal after the escape.
  Routine exploteBallon();
  Routine startCourseDestroy();

  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void show(std::size_t look, bool on);
};

}  // namespace vb
