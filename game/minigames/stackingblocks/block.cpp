/*
 * Lets a block be dragged by one finger and snapped onto another to build a stack. A stack is
 * linked both ways: whoOwn names the block standing on top, and the joint connects a block to the
 * body of the one below, or to its own body when it is free. setOn picks up, movedTouch and
 * stationaryTouch drag or hold, and setOff releases. Collisions record a contact in blockCollide,
 * and joinDown turns it into a snap once the block is let go and upright. joinDown and unplug must
 * keep both links in step.
 */
#include "game/minigames/stackingblocks/block.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"

namespace vb {

VB_REFLECT(Block) {
  r.field("raycast", &Block::raycast)
      .field("vertexA", &Block::vertexA)
      .field("defaultEyeFollow", &Block::defaultEyeFollow)
      .field("eyes", &Block::eyes)
      .field("meshRenderer", &Block::meshRenderer)
      .field("metalClip", &Block::metalClip)
      .method("restartComponent", &Block::restartComponent)
      .method("resetEyes", &Block::resetEyes)
      .method("rotate", &Block::rotate);
}

namespace {
const Vec2 kDown{0, -1};
// A tiny upward push that wakes a released body.
const Vec2 kWakePush{0, 0.001f};

// The block a collider belongs to: on its object or on its body's object.
Block* blockOf(Collider* collider) {
  if (!collider) return nullptr;
  if (Block* b = collider->object().getComponent<Block>()) return b;
  Body2D* body = collider->attachedBody();
  return body ? body->object().getComponent<Block>() : nullptr;
}
}  // namespace

void Block::onCreate() {
  animation = object().getComponent<SkeletonAnimation>();
  rigidbody = object().getComponent<Body2D>();
  joint2D = object().getComponent<FixedJoint2D>();
  if (!meshRenderer) meshRenderer = object().getComponent<SkeletonRenderer>();
  Audio = object().getComponent<AudioSource>();
  // The position and the sorting order read here are what restartComponent brings back.
  startPosition = transform().position();
  if (!rigidbody || !joint2D || !raycast || !vertexA)
    Log::error("Block '" + object().name() +
               "': needs a Body2D and a FixedJoint2D on its object and 'raycast' and 'vertexA' set in the scene");
  if (SkeletonRenderer* mesh = meshRenderer.get()) startOrder_ = mesh->sortingOrder;
}

bool Block::isUpright() const {
  // fmod keeps the sign, so negative angles are moved into 0 to 360 before the test: -725 leaves
  // -5, which becomes 355 and passes if kUprightSlack is more than 5.
  float a = std::fmod(transform().localEulerAngles().z, 360.0f);
  if (a < 0) a += 360;
  return a < kUprightSlack || a > 360 - kUprightSlack;
}

Block* Block::blockBelow() const {
  FixedJoint2D* joint = joint2D.get();
  Body2D* other = joint ? joint->connectedBody.get() : nullptr;
  // A joint connected to the block's own body means that it stands on no other block.
  if (!other || other == rigidbody.get()) return nullptr;
  return other->object().getComponent<Block>();
}

// Lists the blocks from the nearest upward, without this one. The walk also ends if the links lead
// back here, so a wrong link cannot hang it.
std::vector<Block*> Block::stackAbove() const {
  std::vector<Block*> above;
  for (Block* b = whoOwn.get(); b && b != this; b = b->whoOwn.get()) {
    if (std::find(above.begin(), above.end(), b) != above.end()) break;  // a loop: each block once
    above.push_back(b);
  }
  return above;
}

void Block::setAnimation(const char* name) {
  // An animation already playing on the track is left alone, so repeated calls don't restart its
  // loop.
  if (SkeletonAnimation* a = animation.get(); a && a->currentAnimation(0) != name) a->setAnimation(0, name, true);
}

void Block::setConstraints(bool freezeX, bool freezeY, bool freezeRotation) {
  Body2D* body = rigidbody.get();
  if (!body) return;
  body->freezePositionX = freezeX;
  body->freezePositionY = freezeY;
  body->freezeRotation = freezeRotation;
}

void Block::activeParents() {
  std::vector<Block*> above = stackAbove();
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->setAnimation("pressed-eyes");
  setAnimation("pressed-eyes");
}

void Block::desactiveParents() {
  std::vector<Block*> above = stackAbove();
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->setAnimation("idle");
  setAnimation("idle");
}

void Block::setEyeTarget(Object* target) {
  if (FixedSkeletonUtilityEyeConstraint* e = eyes.get()) e->target = Handle<Object>(target);
}

void Block::resetEyes() { setEyeTarget(defaultEyeFollow.get()); }

void Block::PlaySound(const AudioClipRef& clip) {
  if (AudioSource* a = Audio.get(); a && clip) a->playOneShot(clip);
}

void Block::restartComponent() {
  stopAllRoutines();
  isTouched = false;
  myFinger = -1;
  isRotating = false;
  // This walks the whoOwn links, so it has to come before whoOwn is cleared below.
  desactiveParents();
  if (Body2D* body = rigidbody.get()) {
    Tween::killTweensOf(*body);
    setConstraints(false, false, false);
    body->setPosition(startPosition.xy());
    body->setRotation(0);
    body->stop();
  }
  transform().setPosition(startPosition);
  transform().setLocalEulerAngles({0, 0, 0});
  if (FixedJoint2D* joint = joint2D.get()) joint->setConnectedBody(rigidbody.get());
  if (SkeletonRenderer* mesh = meshRenderer.get()) mesh->sortingOrder = startOrder_;
  resetEyes();
  whoOwn.reset();
  blockCollide.reset();
}

// Takes the block for one finger: later touch calls with another finger are ignored. whoOwn is
// kept, so the blocks above stay joined and come along, while unplug cuts the link downward.
void Block::setOn(Vec2 point, int finger) {
  isRotating = false;
  isTouched = true;
  myFinger = finger;
  lastTouchPosition = point;
  if (Body2D* body = rigidbody.get()) Tween::killTweensOf(*body);
  stopRoutine("rotate");
  startRoutine(rotate(), "rotate");
  unplug();
  activeParents();
}

Routine Block::rotate() {
  isRotating = true;
  if (Body2D* body = rigidbody.get()) {
    float rotation = body->rotation();
    float a = std::fmod(rotation, 360.0f);
    // Turns back by the remainder of a full turn: 400 goes to 360 and -30 goes to 0. The final
    // setRotation(0) then drops any whole turns that are left. While isRotating is set, the drag
    // methods leave rotation unfrozen so that this tween can turn the body.
    Tween::bodyRotateTo(*body, a == 0 ? 0 : rotation - a, kRotateTime);
  }
  co_await wait(kRotateTime);
  if (Body2D* body = rigidbody.get()) body->setRotation(0);
  isRotating = false;
}

void Block::unplug() {
  // Read before the joint is reset, because blockBelow finds its answer through the joint.
  Block* below = blockBelow();
  if (FixedJoint2D* joint = joint2D.get()) joint->setConnectedBody(rigidbody.get());
  if (below && below->whoOwn.get() == this) below->whoOwn.reset();
  if (Object* from = raycast.get()) {
    // The ray also finds a block underneath that still names this one as its top though the joint
    // did not lead to it.
    RaycastHit hit = Physics2D::raycast(from->transform().position().xy(), kDown);
    // Only the block that names this one as its top lets go: a tilted ray may hit another stack.
    if (hit && hit.object()->compareTag(kTag))
      if (Block* b = blockOf(hit.collider); b && b->whoOwn.get() == this) b->whoOwn.reset();
  }
}

void Block::movedTouch(Vec2 point, int finger) {
  if (finger != myFinger) return;
  setConstraints(false, false, !isRotating);
  float dt = world().time().deltaTime;
  // The drag works by speed, not by placing the body: a finger that moves 0.2 units in a 0.02 s
  // frame gives 10 units per second. A frame of zero length is skipped to avoid dividing by zero.
  if (Body2D* body = rigidbody.get(); body && dt > 0) body->setVelocity((point - lastTouchPosition) / dt);
  lastTouchPosition = point;
}

void Block::stationaryTouch(int finger) {
  if (finger != myFinger) return;
  // Freezing the position holds the block under a resting finger; the next movedTouch lifts the
  // freeze.
  setConstraints(true, true, !isRotating);
  // A frozen body keeps no speed: let go after resting, the block drops instead of flying off.
  if (Body2D* body = rigidbody.get()) {
    body->setVelocity({0, 0});
    if (!isRotating) body->setAngularVelocity(0);
  }
}

void Block::setOff(int finger) {
  if (finger != myFinger) return;
  if (Body2D* body = rigidbody.get()) Tween::killTweensOf(*body);
  myFinger = -1;
  stopRoutine("rotate");
  isRotating = false;
  setConstraints(false, false, false);
  if (Body2D* body = rigidbody.get()) body->addForce(kWakePush);
  desactiveParents();
  // Cleared before the snap is tried, since joinDown refuses a block that is still touched.
  isTouched = false;
  if (Object* contact = blockCollide.get(); contact && isUpright()) joinDown(contact);
}

void Block::onCollisionEnter(const Collision& collision) {
  Object& other = collision.object();
  if (!other.compareTag(kTag)) return;
  // Kept also when the block lands tilted: it snaps once physics has turned it upright.
  blockCollide = Handle<Object>(&other);
  if (isUpright()) joinDown(&other);
}

void Block::onCollisionExit(const Collision& collision) {
  // Contacts are matched by object name here and in joinDown, so the blocks of a scene need
  // distinct names.
  Object* last = blockCollide.get();
  if (last && collision.object().name() == last->name()) blockCollide.reset();
}

void Block::onUpdate() {
  // Tries again each frame while a contact is kept, which catches blocks that became upright after
  // landing. Once joined, joinDown returns early, before it moves anything or plays the sound.
  if (Object* contact = blockCollide.get(); contact && !isTouched && isUpright()) joinDown(contact);
}

// Snaps this block onto the one below and returns whether it stands there. Both must be upright,
// and the block hit by the downward ray must be the one in contact, so touching a neighbour's side
// is not enough. Nothing is changed until every check has passed.
bool Block::joinDown(Object* contact) {
  if (isTouched || !contact || !isUpright()) return false;
  Object* from = raycast.get();
  if (!from) return false;
  RaycastHit hit = Physics2D::raycast(from->transform().position().xy(), kDown);
  if (!hit || !hit.object()->compareTag(kTag)) return false;
  Block* below = blockOf(hit.collider);
  if (!below || below == this || below->object().name() != contact->name() || !below->isUpright()) return false;
  // Both links have to agree; if only one is set, the snap below is done again and repairs the
  // other.
  if (blockBelow() == below && below->whoOwn.get() == this) return true;  // already on it
  // The top of the block below is taken, or the block below stands on this one: no snap.
  if (below->whoOwn && below->whoOwn.get() != this) return false;
  // Joining onto a block that is already somewhere above this one would close the stack into a
  // loop.
  std::vector<Block*> above = stackAbove();
  if (std::find(above.begin(), above.end(), below) != above.end()) return false;
  Body2D* body = rigidbody.get();
  Body2D* belowBody = below->rigidbody.get();
  Object* top = below->vertexA.get();
  FixedJoint2D* joint = joint2D.get();
  if (!body || !belowBody || !top || !joint) return false;

  joint->setConnectedBody(body);  // let go while it is put in place
  // The block takes x from the block below and y from that block's vertexA: with 2 and 3.5 it goes
  // to (2, 3.5).
  Vec2 at{below->transform().position().x, top->transform().position().y};
  body->setPosition(at);
  body->setRotation(0);
  // The transform is set as well as the body because alignWithOwner reads transforms within this
  // same call.
  transform().setPosition({at.x, at.y, transform().position().z});
  transform().setLocalEulerAngles({0, 0, 0});
  joint->setConnectedBody(belowBody);
  below->whoOwn = Handle<Block>(this);
  alignWithOwner();
  // One more than the block below, so this one is drawn over it.
  if (SkeletonRenderer* mesh = meshRenderer.get())
    if (SkeletonRenderer* belowMesh = below->meshRenderer.get()) mesh->sortingOrder = belowMesh->sortingOrder + 1;
  PlaySound(metalClip);
  return true;
}

// Seats every block above on the one beneath it after this block has moved. It has to go from the
// bottom up, because each place is computed from a base that is already seated. Each joint is let
// go during the move and then connected to the base again.
void Block::alignWithOwner() {
  Block* base = this;
  for (Block* top : stackAbove()) {
    Body2D* body = top->rigidbody.get();
    Body2D* baseBody = base->rigidbody.get();
    Object* seat = base->vertexA.get();
    FixedJoint2D* joint = top->joint2D.get();
    // A block that can't be seated ends the walk, as those higher up would have no correct base.
    if (!body || !baseBody || !seat || !joint) break;
    joint->setConnectedBody(body);
    Vec2 at{base->transform().position().x, seat->transform().position().y};
    body->setPosition(at);
    body->setRotation(0);
    top->transform().setPosition({at.x, at.y, top->transform().position().z});
    top->transform().setLocalEulerAngles({0, 0, 0});
    joint->setConnectedBody(baseBody);
    if (SkeletonRenderer* mesh = top->meshRenderer.get())
      if (SkeletonRenderer* baseMesh = base->meshRenderer.get()) mesh->sortingOrder = baseMesh->sortingOrder + 1;
    base = top;
  }
}

}  // namespace vb
