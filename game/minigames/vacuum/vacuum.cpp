/*
 * Moves the vacuum with the finger and switches it between calm and roaring. Each update walks
 * from the controller to its spawner to the room sprite and measures the distance to the room's
 * children; the result drives setState, which changes animation and pitch together. Touches of the
 * dragging finger are clamped to the allowed area here and then handed to DragGameObject.
 */
#include "game/minigames/vacuum/vacuum.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/vacuum/enemy_spawn.h"
#include "game/minigames/vacuum/game_controller_vacuum.h"

VB_ENUM_NAMES(vb::VacuumState, "Idle", "Action");

namespace vb {

VB_REFLECT(Vacuum) {
  r.field("limitA", &Vacuum::limitA)
      .field("limitB", &Vacuum::limitB)
      .field("skeletonAnimation", &Vacuum::skeletonAnimation)
      .field("audioSource", &Vacuum::audioSource)
      .field("gameControllerVacuum", &Vacuum::gameControllerVacuum)
      .method("Init", &Vacuum::Init);
}

namespace {
const char* kIdleAnimation = "iddle-normal";
const char* kActionAnimation = "action";
constexpr float kIdlePitch = 1, kActionPitch = 2;
}  // namespace

void Vacuum::Init() {
  // A controller set in the scene wins; the search runs only when there is none.
  if (!gameControllerVacuum) gameControllerVacuum = object().getComponentInParent<GameControllerVacuum>();
  state = VacuumState::Idle;
  if (SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->setAnimation(0, kIdleAnimation, true);
  if (AudioSource* hum = audioSource.get()) {
    hum->pitch = kIdlePitch;
    hum->loop = true;
    hum->play();
  }
}

void Vacuum::setState(VacuumState next) {
  state = next;
  const bool action = next == VacuumState::Action;
  if (SkeletonAnimation* skeleton = skeletonAnimation.get())
    skeleton->setAnimation(0, action ? kActionAnimation : kIdleAnimation, true);
  if (AudioSource* hum = audioSource.get()) hum->pitch = action ? kActionPitch : kIdlePitch;
}

void Vacuum::onUpdate() {
  // If any link of this chain is missing, room stays null, near stays false and the vacuum falls
  // back to Idle.
  GameControllerVacuum* game = gameControllerVacuum.get();
  EnemySpawn* spawn = game ? game->enemySpawn.get() : nullptr;
  SpriteRenderer* room = spawn ? spawn->spawnArea.get() : nullptr;
  bool near = false;
  if (room) {
    const Vec3 here = transform().position();
    for (const auto& child : room->object().children()) {
      // A creature already due for removal must not keep the motor roaring.
      if (child->destroyRequested()) continue;
      if (Vec3::distance(child->transform().position(), here) <= NEAR_DISTANCE) {
        near = true;
        break;
      }
    }
  }
  // Acts only on a change, so the looping animation is not set anew each frame.
  if (near && state == VacuumState::Idle)
    setState(VacuumState::Action);
  else if (!near && state == VacuumState::Action)
    setState(VacuumState::Idle);
}

void Vacuum::onTouchPressed(int id, Vec2 point) {
  // The shared dispatcher goes on reporting while the minigame is hidden.
  if (!object().activeInHierarchy()) return;
  if (isTouch() && id == dragFingerId) {
    Object* a = limitA.get();
    Object* b = limitB.get();
    if (a && b) {
      const Vec3 topLeft = a->transform().position();
      const Vec3 bottomRight = b->transform().position();
      // Taking the min and max of the corners keeps the lower bound from exceeding the upper even
      // if they are swapped, which std::clamp requires; between x -4 and 4 a finger at 7 gives 4.
      point.x = std::clamp(point.x, std::min(topLeft.x, bottomRight.x), std::max(topLeft.x, bottomRight.x));
      point.y = std::clamp(point.y, std::min(bottomRight.y, topLeft.y), std::max(bottomRight.y, topLeft.y));
    }
  }
  DragGameObject::onTouchPressed(id, point);
}

void Vacuum::onTouchEnded(int, Vec2) {}

}  // namespace vb
