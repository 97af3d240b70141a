/*
 * Scrolls by changing the content's anchored position, with its limits worked out from two boxes
 * in the view rectangle's local space. Drag events place the content relative to where the drag
 * began. onLateUpdate() springs or glides it while no drag runs, measures its speed during a drag,
 * and reports changes. Both paths use bounds() to measure and offsetFor() to find the shift back
 * to an edge, and velocity_ carries the drag's speed into the glide.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"

VB_ENUM_NAMES(vb::ScrollMovement, "Unrestricted", "Elastic", "Clamped");

namespace vb {
namespace {

// Content closer than this to an edge (canvas units) counts as resting on it.
constexpr float kEdge = 1e-3f;
// Below this speed (canvas units per second) the glide and the spring stop.
constexpr float kStopSpeed = 1;

float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped approach of current to target (the spring back from an edge).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps a zero smooth time from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) by a polynomial. From rest at 0 with target 10 and x = 2, decay is about
  // 1 / 6.8 and the result about 5.6.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshot
    out = target;
    velocity = 0;
  }
  return out;
}

// How far a pull past an edge shows: less and less the farther it goes.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result stays below viewSize and keeps the sign of the pull. In a view of 100, a pull of
  // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

VB_REFLECT(ScrollView) {
  r.field("content", &ScrollView::content)
      .field("viewport", &ScrollView::viewport)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("movementType", &ScrollView::movementType)
      .field("elasticity", &ScrollView::elasticity)
      .field("inertia", &ScrollView::inertia)
      .field("decelerationRate", &ScrollView::decelerationRate)
      .method("stopMovement", &ScrollView::stopMovement);
}

RectTransform* ScrollView::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return object().getComponent<RectTransform>();
}

bool ScrollView::bounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  Rect vr = v->rect();
  view = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
  Vec3 corners[4];
  // Going through world space takes the content's scale and rotation into account; the result is
  // the upright box around its four corners.
  c->worldCorners(corners);
  bool first = true;
  for (const Vec3& w : corners) {
    Vec2 p;
    if (!v->worldToLocal(w, p)) return false;
    if (first) {
      cb.min = cb.max = p;
      first = false;
    }
    cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
    cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, grown away from its pivot.
  Vec2 pivot = c->pivot;
  // With a view 100 high, content 60 high and pivot 1, the box grows by 40 at the bottom only, so
  // a short list hung from the top counts as resting there.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = axisOf(view.size(), axis) - axisOf(cb.size(), axis);
    if (excess <= 0) continue;
    float p = axisOf(pivot, axis);
    axisOf(cb.min, axis) -= excess * p;
    axisOf(cb.max, axis) += excess * (1 - p);
  }
  return true;
}

// Returns the shift that closes the gap left if the content moved by delta, or zero when there is
// none. With a view of 0 to 100 and content of 0 to 300, a delta of 20 on x gives -20. Since
// bounds() makes the content at least as large as the view, a gap opens on one side at a time.
Vec2 ScrollView::offsetFor(const Bounds& view, const Bounds& cb, Vec2 delta) const {
  Vec2 offset;
  if (movementType == ScrollMovement::Unrestricted) return offset;
  if (horizontal) {
    float minOffset = view.min.x - (cb.min.x + delta.x);
    float maxOffset = view.max.x - (cb.max.x + delta.x);
    if (minOffset < -kEdge)
      offset.x = minOffset;
    else if (maxOffset > kEdge)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = view.min.y - (cb.min.y + delta.y);
    float maxOffset = view.max.y - (cb.max.y + delta.y);
    if (maxOffset > kEdge)
      offset.y = maxOffset;
    else if (minOffset < -kEdge)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollView::moveContent(Vec2 anchored) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  if (anchored != now) c->setAnchoredPosition(anchored);
}

Vec2 ScrollView::normalizedPosition() const {
  Bounds view, cb;
  // With nothing to measure, the answer is the left and top ends, as for content that fits.
  if (!bounds(view, cb)) return {0, 1};
  Vec2 out;
  // x: how far the content has moved left of the view's left edge.
  float range = cb.size().x - view.size().x;
  // The fraction is not clamped: content pulled past an edge gives a value below 0 or above 1.
  float s = view.min.x - cb.min.x;
  if (range <= kEdge)
    out.x = s > kEdge ? 1.0f : 0.0f;
  else if (std::fabs(s) <= kEdge)
    out.x = 0;
  else if (std::fabs(s - range) <= kEdge)
    out.x = 1;
  else
    out.x = s / range;
  // y: how far the content's top has moved above the view's top.
  range = cb.size().y - view.size().y;
  s = cb.max.y - view.max.y;
  if (range <= kEdge)
    out.y = s > kEdge ? 0.0f : 1.0f;
  else if (std::fabs(s) <= kEdge)
    out.y = 1;
  else if (std::fabs(s - range) <= kEdge)
    out.y = 0;
  else
    out.y = 1 - s / range;
  return out;
}

void ScrollView::setNormalized(int axis, float value) {
  RectTransform* c = content.get();
  Bounds view, cb;
  if (!c || !bounds(view, cb)) return;
  float hidden = axisOf(cb.size(), axis) - axisOf(view.size(), axis);
  // With the view's lower edge at 0 and 200 units hidden, a value of 0.25 puts the content's lower
  // edge at -50. On y a value of 1 therefore lines up the tops.
  float minTarget = axisOf(view.min, axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float next = axisOf(pos, axis) + minTarget - axisOf(cb.min, axis);
  if (std::fabs(axisOf(pos, axis) - next) <= kEdge) return;
  axisOf(pos, axis) = next;
  c->setAnchoredPosition(pos);
  // Stops a running glide from carrying the content away from the position just set.
  axisOf(velocity_, axis) = 0;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
  setNormalized(0, p.x);
  setNormalized(1, p.y);
}

void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalized(0, x); }
void ScrollView::setVerticalNormalizedPosition(float y) { setNormalized(1, y); }

// A press stops a gliding list at once, even if no drag follows.
void ScrollView::onInitializePotentialDrag(const PointerEvent&) { velocity_ = {}; }

void ScrollView::onBeginDrag(const PointerEvent& e) {
  // A second pointer cannot take over a drag that is already running.
  if (!isActiveAndEnabled() || dragging_) return;
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c || !v->screenToLocal(e.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
  dragPointer_ = e.pointerId;
}

void ScrollView::onDrag(const PointerEvent& e) {
  if (!dragging_ || e.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  Vec2 local;
  Bounds view, cb;
  if (!v || !c || !v->screenToLocal(e.position, local) || !bounds(view, cb)) return;
  // Measured from the start of the drag rather than the last frame, so rounding does not add up
  // and pulling back from an edge retraces the same path.
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = offsetFor(view, cb, position - c->anchoredPosition());
  // The full offset puts the content exactly on the edge; the elastic case then gives part of it
  // back. Pulled 100 past the left edge of a view 100 wide, it shows 35.5 past it.
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size().y);
  }
  moveContent(position);
}

void ScrollView::onEndDrag(const PointerEvent& e) {
  if (e.pointerId != dragPointer_) return;
  // velocity_ is kept, so onLateUpdate() can glide on from the speed of the drag.
  dragging_ = false;
  dragPointer_ = -1;
}

void ScrollView::onStart() {
  if (!content)
    Log::warning("ScrollView on '" + object().name() + "' has no content: it scrolls nothing");
  else if (!viewRect())
    Log::warning("ScrollView on '" + object().name() + "' has no viewport and no rectangle of its own");
}

void ScrollView::onDisable() {
  dragging_ = false;
  dragPointer_ = -1;
  velocity_ = {};
  // The first update after enabling then only takes a new baseline, and does not report a change
  // or a speed against old positions.
  havePrevious_ = false;
}

void ScrollView::onLateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  c->refit();  // anchors or pivot written since the last layout take their place first
  Bounds view, cb;
  if (!bounds(view, cb)) return;
  float dt = world().time().deltaTime;
  Vec2 offset = offsetFor(view, cb, {});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = axisOf(velocity_, axis);
      float off = axisOf(offset, axis);
      // Past an edge the spring replaces the glide on that axis and starts from the glide's speed.
      if (movementType == ScrollMovement::Elastic && off != 0) {
        float& p = axisOf(position, axis);
        float target = p + off;
        p = smoothDamp(p, target, v, elasticity, dt);
        if (std::fabs(v) < kStopSpeed) v = 0;
        if (v == 0 && std::fabs(target - p) < 0.01f) p = target;  // rest exactly on the edge
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25
        // leaves half after 0.5 seconds.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < kStopSpeed) v = 0;
        axisOf(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The earlier offset was taken before the glide step, so the new position is checked again.
    if (movementType == ScrollMovement::Clamped) position += offsetFor(view, cb, position - c->anchoredPosition());
    moveContent(position);
  }
  if (dragging_ && inertia && dt > 0 && havePrevious_) {
    Vec2 moved = (c->anchoredPosition() - prevPosition_) / dt;
    // A frame of 0.02 seconds moves the speed 20% towards the latest measurement, which evens out
    // jerky input. The cap keeps a long frame from overshooting it.
    velocity_ = lerp(velocity_, moved, std::min(1.0f, dt * 10));
  }
  // The content may have moved above, so the boxes are measured again before they are compared and
  // stored.
  if (!bounds(view, cb)) return;
  Vec2 position = c->anchoredPosition();
  bool changed = havePrevious_ && (view != prevView_ || cb != prevContent_ || position != prevPosition_);
  prevView_ = view;
  prevContent_ = cb;
  prevPosition_ = position;
  havePrevious_ = true;
  // Runs after the baseline is stored, so a handler that scrolls the content causes a change seen
  // in the next update.
  if (changed) onValueChanged(normalizedPosition());
}

}  // namespace vb
