#pragma once
// A block character with eyes: dragged by one finger through its body's
// velocity, so it collides and falls; lifted, it turns upright within half a
// second. Released or resting upright on another block, it snaps onto it with
// its fixed joint, and the block below names it as whoOwn; lifting a block of a
// stack unplugs it from the block below and carries the blocks above. Blocks are
// tagged "DragArea".
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class Collider;
class FixedJoint2D;
class FixedSkeletonUtilityEyeConstraint;
class SkeletonAnimation;
class SkeletonRenderer;

class Block : public Component {
  VB_COMPONENT(Block, Component)
 public:
  static constexpr const char* kTag = "DragArea";
  // Degrees either side of upright within which a block counts as upright.
  static constexpr float kUprightSlack = 10;
  // Seconds a lifted block takes to turn upright.
  static constexpr float kRotateTime = 0.5f;

  // A point just below the block, from which it looks straight down.
  Handle<Object> raycast;
  // The point on top of the block where the next block's origin sits.
  Handle<Object> vertexA;
  // What the eyes look at when no finger is down.
  Handle<Object> defaultEyeFollow;
  Handle<FixedSkeletonUtilityEyeConstraint> eyes;
  // The block's skeleton renderer: a block on top draws one order above the block below.
  Handle<SkeletonRenderer> meshRenderer;
  // The snap sound.
  AudioClipRef metalClip;

  bool isTouched = false;
  // The finger dragging the block; -1 when none.
  int myFinger = -1;
  // The block stacked on top of this one; none when nothing is.
  Handle<Block> whoOwn;
  // The object of the last contact with a block ("DragArea") that has not ended, upright or
  // not; none when none.
  Handle<Object> blockCollide;
  // "idle", "pressed-eyes".
  Handle<SkeletonAnimation> animation;
  Handle<Body2D> rigidbody;
  Vec3 startPosition;
  Vec2 lastTouchPosition;
  // Connected to the block's own body while it is not attached to a block below.
  Handle<FixedJoint2D> joint2D;
  bool isRotating = false;
  Handle<AudioSource> Audio;

  // Back to where it was made: free, still, upright, eyes on defaultEyeFollow, nothing on top.
  void restartComponent();
  // A finger takes the block at a world point: it turns upright, leaves the block below and
  // carries the blocks above.
  void setOn(Vec2 point, int finger);
  // The dragging finger moved to a world point: the block follows through its velocity.
  void movedTouch(Vec2 point, int finger);
  // The dragging finger rests.
  void stationaryTouch(int finger);
  // The dragging finger lifts: the block falls and snaps onto a block it rests on.
  void setOff(int finger);
  // Eyes back on defaultEyeFollow.
  void resetEyes();
  // Where the eyes look now (none: their last point).
  void setEyeTarget(Object* target);

  // Snaps onto the block below when this block and it are upright; true when snapped.
  bool joinDown(Object* contact);
  // Lets go of the block below.
  void unplug();
  // Puts the blocks above straight on top of this one, up the stack.
  void alignWithOwner();
  // "pressed-eyes" on this block and the ones above; "idle" on them.
  void activeParents();
  void desactiveParents();
  void PlaySound(const AudioClipRef& clip);
  // Turns the body upright within kRotateTime.
  Routine rotate();

  // Whether the local z angle lies within kUprightSlack of upright.
  bool isUpright() const;
  // The block whose body this one's joint holds; none when free.
  Block* blockBelow() const;
  // The blocks above this one (whoOwn, its whoOwn, ...), each once, nearest first.
  std::vector<Block*> stackAbove() const;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;

 private:
  void setAnimation(const char* name);
  void setConstraints(bool freezeX, bool freezeY, bool freezeRotation);
  // The renderer's sorting order as made.
  int startOrder_ = 0;
};

}  // namespace vb
