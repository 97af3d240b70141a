#pragma once
// A pet turtle in a pen. It picks a heading at random, casts a ray along it
// against the pen's walls (physics layer 8) and walks towards the wall when
// it is more than 2.7 away, stopping 1.8 short. A finger on its shell picks it
// up (into its shell); letting go after less than 1 unit of finger travel in
// the last 0.3 s puts it down, else it is flung by 550 times the release point
// and slides, bounces and slows down; either way it comes out dizzy. A tap on
// a paw makes it hide, sulk and come out. Touches come from the TouchHandler
// on its own object.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace vb {

class AudioSource;
class Body2D;
class SkeletonAnimation;

class Turtle : public Component {
  VB_COMPONENT(Turtle, Component)
 public:
  // Walking speed, world units per second.
  static float movementSpeed;
  // Physics layer of the pen's walls, and the rays' mask.
  static constexpr int PEN_LAYER = 8;
  static constexpr LayerMask PEN_MASK = 1u << PEN_LAYER;
  // How far the heading's ray looks (world units).
  static constexpr float RAY_LENGTH = 8;
  // A heading whose wall is no farther than this is drawn again.
  static constexpr float MIN_WALK = 2.7f;
  // The walk ends this far from the wall.
  static constexpr float STOP_DISTANCE = 1.8f;
  // Finger travel in the last 0.3 s above which a release is a fling.
  static constexpr float FLING_DISTANCE = 1;
  // The fling's force per unit of the release point's distance from the scene origin.
  static constexpr float FLING_FORCE = 550;
  // While held the turtle stays inside this box (world units).
  static constexpr float HELD_MIN_X = -1.5f, HELD_MAX_X = 1.5f, HELD_MIN_Y = -2.9f, HELD_MAX_Y = 3.6f;

  // "idle", "walking", "hide", "hided", "angry", "confused".
  Handle<SkeletonAnimation> TurtleAnimation;
  // Helper transform turned to the heading.
  Handle<Object> objectAngle;
  AudioClipRef audioClipWalk;
  AudioClipRef audioClipDizzy;
  // Bounces off a wall; the first two are used.
  std::vector<AudioClipRef> audioClipBounce;
  Handle<AudioSource> audioClipAngry;
  Handle<AudioSource> boingsAudio;
  Handle<AudioSource> plopClip;
  std::vector<Handle<Object>> paws;
  std::vector<AudioClipRef> boings;

  Vec3 startTurtlePosition;
  Vec2 walkDirection;
  RaycastHit walkHit;
  // Distance to the wall point while walking; the finger's travel at a release.
  float distance = 0;
  bool move = false;
  bool isTouched = false;
  bool isRebound = false;
  // The finger 0.3 s ago and now, while held.
  Vec2 startPos;
  Vec2 endPos;
  // Where the finger lifted.
  Vec2 endTouch;
  // The turtle's own source.
  Handle<AudioSource> audio;

  // Back to the start: at its place, idle, walking again; nothing of the last visit goes on.
  void resetTurtle();
  void hidePaw();
  void hideAll();
  void showAll();
  float playAudioClip(const AudioClipRef& clip);
  void playRandomAudio();

  // Timed sequences, started and stopped by their names.
  Routine walkingTurtle();
  Routine wait();
  Routine reboundTurtle();
  Routine dizzyTurtle();
  Routine playAnimation();
  Routine hideForTime();
  Routine Keephide();

  // The touch handler's reports (world points).
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

 private:
  void begin();
  void setAnimation(const char* name, bool loop);
  void stopBody();
  // Stops every instance of a routine and starts it again.
  void restart(Routine routine, const char* name);
  Body2D* body() const;

  bool subscribed_ = false;
  Vec3 startScale_{1, 1, 1};
};

}  // namespace vb
