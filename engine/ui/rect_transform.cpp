/*
 * Works out an element's rectangle from its parent's and keeps the object's local position in step
 * with it. The anchored position is not stored: it is the local position minus a cached reference
 * point, and refit() moves the object when that point has shifted. A position read from a scene
 * waits in pending_ until the first call that needs it. Code that changes anchors or pivot must
 * therefore settle the pending position and the cache first.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/canvas.h"

namespace vb {

template <>
struct FieldCodec<PendingPosition> : FieldCodecCopyAssign<PendingPosition> {
  static std::string read(const Json& j, PendingPosition& out, FieldReader&) {
    std::string e = readVector(j, &out.value.x, 2, 2);
    // Raised again on each good read, because an earlier value may already have been applied and
    // cleared the flag.
    if (e.empty()) out.set = true;
    return e;
  }
};

VB_REFLECT(RectTransform) {
  r.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::pending_);
}

void RectTransform::onCreate() { applyPending(); }

RectTransform* RectTransform::on(const Object& o) {
  const TypeInfo& rect = staticType();
  for (const auto& c : o.components())
    if (c->type().isA(rect) && !c->destroyRequested()) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  Object* p = object().parent();
  return p ? on(*p) : nullptr;
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

Vec2 RectTransform::size() const {
  Vec2 s = sizeDelta;
  // Equal anchors need no parent, which ends the walk up the tree. With anchors 0 and 1 on x, a
  // parent 300 wide and a sizeDelta of -20, the width is 280. A missing parent rectangle counts as
  // size zero.
  if (anchorMin != anchorMax) {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    s.x += (anchorMax.x - anchorMin.x) * ps.x;
    s.y += (anchorMax.y - anchorMin.y) * ps.y;
  }
  return s;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // A parent 200 wide with pivot 0.5 starts at x = -100, so anchors 0 and 1 with an own pivot of
  // 0.25 give -100 + 0.25 * 200 = -50.
  return {pr.x + lerp(anchorMin.x, anchorMax.x, pivot.x) * pr.w, pr.y + lerp(anchorMin.y, anchorMax.y, pivot.y) * pr.h};
}

Vec2 RectTransform::cachedReference() const {
  const Object* parent = object().parent();
  // A resized parent does not refresh the cache, because the local position was measured from the
  // old point and refit() needs that point to find the shift. A new parent does refresh it.
  if (!referenceValid_ || referenceParent_ != parent) {
    reference_ = anchorReference();
    referenceParent_ = parent;
    referenceValid_ = true;
  }
  return reference_;
}

void RectTransform::applyPending() const {
  if (!pending_.set) return;
  pending_.set = false;
  Vec2 ref = cachedReference();
  Transform& t = object().transform();
  Vec3 p = t.localPosition();
  t.setLocalPosition({pending_.value.x + ref.x, pending_.value.y + ref.y, p.z});
}

Vec2 RectTransform::anchoredPosition() const {
  applyPending();
  return object().transform().localPosition().xy() - cachedReference();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  // Drops a waiting scene position, which would otherwise overwrite this one at the next read.
  pending_.set = false;
  Vec2 ref = cachedReference();
  Transform& t = transform();
  t.setLocalPosition({position.x + ref.x, position.y + ref.y, t.localPosition().z});
}

void RectTransform::setAnchoredX(float x) { setAnchoredPosition({x, anchoredPosition().y}); }
void RectTransform::setAnchoredY(float y) { setAnchoredPosition({anchoredPosition().x, y}); }

Vec2 RectTransform::offsetMin() const {
  Vec2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 offset) {
  // Growing or shrinking happens around the pivot, so the position has to make up for it. With d.x
  // = 10 and pivot 0.25, the width loses 10 and the position gains 7.5, which leaves the right
  // edge where it was.
  Vec2 d = offset - offsetMin();
  Vec2 a = anchoredPosition();
  sizeDelta -= d;
  setAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
  refitChildren();
}

void RectTransform::setOffsetMax(Vec2 offset) {
  Vec2 d = offset - offsetMax();
  Vec2 a = anchoredPosition();
  sizeDelta += d;
  setAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
  refitChildren();
}

void RectTransform::setSizeDelta(Vec2 delta) {
  sizeDelta = delta;
  refitChildren();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  // Both calls must come before the fields change. They fix the old reference point, and without
  // it refit() could not tell how far to move the object.
  applyPending();
  cachedReference();
  anchorMin = min;
  anchorMax = max;
  refit();
  refitChildren();
}

void RectTransform::setPivot(Vec2 p) {
  applyPending();
  cachedReference();
  pivot = p;
  refit();
  refitChildren();
}

void RectTransform::setSize(Vec2 s) {
  RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{};
  setSizeDelta({s.x - (anchorMax.x - anchorMin.x) * ps.x, s.y - (anchorMax.y - anchorMin.y) * ps.y});
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // The cached point belongs to the old anchors; dropping it makes setAnchoredPosition() measure
  // from the new ones.
  referenceValid_ = false;
  setAnchoredPosition({0, 0});
  refitChildren();
}

void RectTransform::worldCorners(Vec3 out[4]) const {
  Rect r = rect();
  const Transform& t = object().transform();
  out[0] = t.transformPoint({r.x, r.y, 0});
  out[1] = t.transformPoint({r.x, r.y + r.h, 0});
  out[2] = t.transformPoint({r.x + r.w, r.y + r.h, 0});
  out[3] = t.transformPoint({r.x + r.w, r.y, 0});
}

Vec3 RectTransform::worldCenter() const {
  Rect r = rect();
  return object().transform().transformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0});
}

bool RectTransform::worldToLocal(Vec3 world, Vec2& local) const {
  Vec3 l;
  if (!object().transform().inverseTransformPoint(world, l)) return false;
  local = l.xy();
  return true;
}

bool RectTransform::screenToLocal(Vec2 pixels, Vec2& local) const {
  Canvas* c = canvas();
  if (!c) return false;
  Vec2 world;
  if (!c->rootCanvas()->screenToWorld(pixels, world)) return false;
  return worldToLocal({world.x, world.y, 0}, local);
}

bool RectTransform::containsScreenPoint(Vec2 pixels) const {
  Vec2 local;
  return screenToLocal(pixels, local) && rect().contains(local);
}

void RectTransform::refit() {
  applyPending();
  Vec2 now = anchorReference();
  const Object* parent = object().parent();
  // After a change of parent the old point says nothing about the new one, so the object stays put
  // and only the cache is renewed. Under the same parent, a point going from 50 to 80 moves the
  // object by 30.
  if (referenceValid_ && referenceParent_ == parent && now != reference_) {
    Transform& t = transform();
    Vec3 p = t.localPosition();
    t.setLocalPosition({p.x + now.x - reference_.x, p.y + now.y - reference_.y, p.z});
  }
  reference_ = now;
  referenceParent_ = parent;
  referenceValid_ = true;
}

void RectTransform::refitChildren() {
  for (const auto& child : object().children()) {
    if (child->destroyRequested()) continue;
    // A child without a rectangle ends the descent, since elements right below it have no parent
    // rectangle to depend on. A child that did not move is still descended into, because its size
    // may have changed.
    if (auto* r = on(*child)) {
      r->refit();
      r->refitChildren();
    }
  }
}

}  // namespace vb
