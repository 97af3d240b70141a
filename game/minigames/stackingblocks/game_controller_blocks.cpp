/*
 * Turns touches on a scene full of blocks into drags, grab and drop sounds, and a shared gaze. The
 * touch handler's four events arrive here; touchBegan finds the block under the point and hands it
 * the finger, and later events go to the blocks already touched. fingerDown is the shared state
 * behind the gaze: the touch callbacks write it, and onUpdate reads it every frame to choose
 * between the shared target and each block's default one. Init puts blocks and finger state back
 * to the start, and Restart simply runs it again.
 */
#include "game/minigames/stackingblocks/game_controller_blocks.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"
#include "game/minigames/stackingblocks/block.h"

namespace vb {

VB_REFLECT(GameControllerBlocks) {
  r.field("blocks", &GameControllerBlocks::blocks)
      .field("eyesTransform", &GameControllerBlocks::eyesTransform)
      .field("grabClip", &GameControllerBlocks::grabClip)
      .field("dropClip", &GameControllerBlocks::dropClip);
}

namespace {
// The collider may sit on the block's own object or on another object attached to the block's
// body, so the body's object is tried second. Null for no collider or for something that is not a
// block.
Block* blockOf(Collider* collider) {
  if (!collider) return nullptr;
  if (Block* b = collider->object().getComponent<Block>()) return b;
  Body2D* body = collider->attachedBody();
  return body ? body->object().getComponent<Block>() : nullptr;
}
}  // namespace

void GameControllerBlocks::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    touchHandler = handler;
    handler->touchEnded.add(this, &GameControllerBlocks::touchEnded);
    handler->touchMoved.add(this, &GameControllerBlocks::touchMoved);
    handler->touchBegan.add(this, &GameControllerBlocks::touchBegan);
    handler->touchStationary.add(this, &GameControllerBlocks::touchStationary);
    handler->SetActive(false);
  }
  Audio = object().getComponent<AudioSource>();
  require(eyesTransform, "eyesTransform");
  if (blocks.empty()) logError("no 'blocks' set in the scene");
}

void GameControllerBlocks::Init() {
  showMinigame();
  for (auto& b : blocks)
    if (Block* block = b.get()) block->restartComponent();
  fingerDown.fill(false);
  touchOn.reset();
}

void GameControllerBlocks::Exit() { hideMinigame(); }

void GameControllerBlocks::PlaySound(const AudioClipRef& clip) {
  if (AudioSource* a = Audio.get(); a && clip) a->playOneShot(clip);
}

int GameControllerBlocks::lowestFingerDown() const {
  for (int i = 0; i < kFingers; ++i)
    if (fingerDown[static_cast<std::size_t>(i)]) return i;
  return -1;
}

void GameControllerBlocks::onUpdate() {
  Object* target = lowestFingerDown() >= 0 ? eyesTransform.get() : nullptr;
  for (auto& b : blocks) {
    Block* block = b.get();
    if (!block) continue;
    if (target)
      block->setEyeTarget(target);
    else
      block->resetEyes();
  }
}

void GameControllerBlocks::moveEyesTarget(int fingerId, Vec2 point) {
  // With fingers 0 and 2 down only finger 0 steers the target; once 0 lifts, the target stays put
  // until 2 moves.
  if (lowestFingerDown() != fingerId) return;
  if (Object* target = eyesTransform.get()) {
    Vec3 p = target->transform().position();
    target->transform().setPosition({point.x, point.y, p.z});
  }
}

void GameControllerBlocks::touchBegan(int fingerId, Vec2 point) {
  if (!inTable(fingerId)) return;
  // Must come before moveEyesTarget, which ignores a finger not yet marked as down.
  fingerDown[static_cast<std::size_t>(fingerId)] = true;
  moveEyesTarget(fingerId, point);
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (!hit) return;
  if (Block* block = blockOf(hit)) {
    PlaySound(grabClip);
    block->setOn(point, fingerId);
  }
}

void GameControllerBlocks::touchMoved(int fingerId, Vec2 point) {
  if (!inTable(fingerId)) return;
  // No map from finger to block is kept: each touched block gets the event along with the finger's
  // id.
  for (auto& b : blocks)
    if (Block* block = b.get(); block && block->isTouched) block->movedTouch(point, fingerId);
  moveEyesTarget(fingerId, point);
}

void GameControllerBlocks::touchStationary(int fingerId, Vec2) {
  if (!inTable(fingerId)) return;
  for (auto& b : blocks)
    if (Block* block = b.get(); block && block->isTouched) block->stationaryTouch(fingerId);
}

void GameControllerBlocks::touchEnded(int fingerId, Vec2) {
  if (!inTable(fingerId)) return;
  fingerDown[static_cast<std::size_t>(fingerId)] = false;
  if (touchOn) PlaySound(dropClip);
  for (auto& b : blocks) {
    Block* block = b.get();
    if (!block) continue;
    if (block->isTouched) block->setOff(fingerId);
    // Holds only until the next onUpdate, which picks the shared target if another finger is still
    // down, else the default one.
    block->setEyeTarget(nullptr);
  }
}

}  // namespace vb
