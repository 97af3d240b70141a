/*
 * Watches how far an object is from where it was created and brings it back once it has stayed
 * away too long. Creation records position, rotation, colour and the spots to check; each update
 * runs the timer, which starts a routine that fades out, waits for free spots and calls respawn.
 * Entries in childs skip the last two steps and return through their parent's respawn.
 */
#include "game/helpers/respawn_in_start_position.h"

#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

VB_REFLECT(RespawnInStartPosition) {
  r.field("checkStartPosition", &RespawnInStartPosition::checkStartPosition)
      .field("timeToSpawn", &RespawnInStartPosition::timeToSpawn)
      .field("minDistance4Spawn", &RespawnInStartPosition::minDistance4Spawn)
      .field("imChild", &RespawnInStartPosition::imChild)
      .field("childs", &RespawnInStartPosition::childs)
      .method("respawn", &RespawnInStartPosition::respawn)
      .method("resetComponent", &RespawnInStartPosition::resetComponent);
}

void RespawnInStartPosition::onCreate() {
  startPosition = transform().position();
  startRotation = transform().localEulerAngles();
  sprite = object().getComponent<SpriteRenderer>();
  if (sprite) startColor = sprite->color;
  rigidbody = object().getComponent<Body2D>();
  checkers.clear();
  // Spots are stored as positions, so moving the markers later has no effect.
  if (Object* spots = checkStartPosition.get())
    for (const auto& c : spots->children()) checkers.push_back(c->transform().position().xy());
  for (const auto& child : childs)
    if (child) child->imChild = true;
}

void RespawnInStartPosition::onUpdate() {
  // Only x and y count. Any frame back within range clears the timer: 4.9 seconds away, then a
  // moment near, starts again from 0.
  if (Vec2::distance(transform().position().xy(), startPosition.xy()) > minDistance4Spawn)
    timeElapsed += world().time().deltaTime;
  else
    timeElapsed = 0;
  if (timeElapsed > timeToSpawn) {
    startRoutine(respawnAnimation(), "respawnAnimation");
    timeElapsed = 0;
  }
}

bool RespawnInStartPosition::spotOccupied() const {
  for (Vec2 spot : checkers)
    for (Collider* c : Physics2D::overlapPointAll(spot)) {
      const Object& o = c->object();
      if (o.compareTag("item") || o.compareTag("Dron")) return true;
    }
  return false;
}

Routine RespawnInStartPosition::respawnAnimation() {
  if (sprite) Tween::colorTo(*sprite, Color(1, 1, 1, 0), 0.3f);
  // Matches the fade's length, so the object is invisible before it is moved.
  co_await wait(0.3f);
  // A child stays faded out here until its parent calls respawn() on it.
  if (imChild) co_return;
  while (spotOccupied()) co_await wait(0.5f);
  respawn();
}

void RespawnInStartPosition::respawn() {
  if (rigidbody) rigidbody->stop();
  transform().setPosition(startPosition);
  transform().setLocalEulerAngles(startRotation);
  if (sprite) Tween::colorTo(*sprite, startColor, 0.3f);
  // Recursive and without any distance or spot check, so childs must not form a loop.
  for (const auto& child : childs)
    if (child) child->respawn();
}

void RespawnInStartPosition::resetComponent() {
  // The routine and the tweens go first; left running, they could move the object or change its
  // colour after the reset. Entries in childs are not reset.
  stopRoutine("respawnAnimation");
  if (sprite) Tween::killTweensOf(*sprite);
  if (rigidbody) rigidbody->stop();
  transform().setPosition(startPosition);
  transform().setLocalEulerAngles(startRotation);
  if (sprite) sprite->color = startColor;
  timeElapsed = 0;
}

}  // namespace vb
