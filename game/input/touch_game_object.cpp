/*
 * Runs the capture and release of one finger per object. Began and pressed reports lead to capture
 * after the hit, ownership and UI checks; pressed reports off the object and ended reports lead to
 * release. The finger list shared by all touchables stops one finger from holding two objects,
 * while isOutGameObject stops two fingers from holding one.
 */
#include "game/input/touch_game_object.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(TouchGameObject) {
  r.field("touchFromOut", &TouchGameObject::touchFromOut)
      .field("onTouched", &TouchGameObject::onTouched)
      .field("offTouched", &TouchGameObject::offTouched);
}

namespace {
bool holdsSomething(int id) {
  const auto& ids = TouchHandlerInterface::fingerIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

bool TouchGameObject::hitsSelf(Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  return hit && &hit->object() == &object();
}

void TouchGameObject::capture(int id, Vec2 point) {
  isOutGameObject = false;
  fingerIds().push_back(id);
  // The object is marked held and the finger listed before listeners run, but the id is stored
  // after them, so touchFingerId() does not yet give this finger inside a capture listener.
  onTouched.invoke();
  touchBeganCallback(id, point);
  actualTouchFingerId = id;
}

void TouchGameObject::release(int id, Vec2 point) {
  isOutGameObject = true;
  offTouched.invoke();
  touchEndedCallback(id, point);
  // The finger stays listed until the release listeners have run, so it cannot capture another
  // object from within them.
  auto& ids = fingerIds();
  auto it = std::find(ids.begin(), ids.end(), actualTouchFingerId);
  if (it != ids.end()) ids.erase(it);
  actualTouchFingerId = -1;
}

void TouchGameObject::onTouchBegan(int id, Vec2 point) {
  if (!hitsSelf(point)) return;
  if (!object().activeInHierarchy() || holdsSomething(id) || !isOutGameObject) return;
  if (!forceThroughUI && isPointerOverUIObject()) return;
  capture(id, point);
}

void TouchGameObject::onTouchPressed(int id, Vec2 point) {
  if (hitsSelf(point)) {
    // A finger already holding this object also returns here, so staying on it raises nothing
    // again.
    if (holdsSomething(id) || !touchFromOut || (!forceThroughUI && isPointerOverUIObject())) return;
    // A second finger sliding onto a held object finds it held: the capture is one at a time.
    if (!isOutGameObject) return;
    capture(id, point);
    return;
  }
  if (id == actualTouchFingerId && !isOutGameObject) release(id, point);
}

void TouchGameObject::onTouchEnded(int id, Vec2 point) {
  if (id == actualTouchFingerId && !isOutGameObject) release(id, point);
}

void TouchGameObject::ontouchStationary(int, Vec2) {}
void TouchGameObject::onTouchMoved(int, Vec2) {}

}  // namespace vb
