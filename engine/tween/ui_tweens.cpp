// Tweens of UI colours and anchored positions.
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"

namespace vb {

namespace {

// ValueNode calls get() when the tween begins and set() at each value it shows, checking first
// that the target is alive, because this pointer owns nothing.
struct GraphicColor {
  UIGraphic* graphic;
  Color get() const { return graphic->color; }
  void set(Color c) const { graphic->color = c; }
};

// Leaves red, green and blue to other writers, but a GraphicColor tween of the same graphic also
// writes alpha, so the two compete.
struct GraphicAlpha {
  UIGraphic* graphic;
  float get() const { return graphic->color.a; }
  void set(float a) const { graphic->color.a = a; }
};

struct Anchored {
  RectTransform* rect;
  Vec2 get() const { return rect->anchoredPosition(); }
  void set(Vec2 p) const { rect->setAnchoredPosition(p); }
};

// One axis (0 x, 1 y) of the anchored position.
struct AnchoredAxis {
  RectTransform* rect;
  int axis;
  float get() const { return axis == 0 ? rect->anchoredPosition().x : rect->anchoredPosition().y; }
  // Writes through the one-axis setters, so that an x and a y tween can overlap on one rect.
  void set(float v) const {
    if (axis == 0)
      rect->setAnchoredX(v);
    else
      rect->setAnchoredY(v);
  }
};

// T comes from the end value and must suit what access reads and writes. The public adopt refuses
// an end value that is not finite before the node reaches the tween system.
template <class T, class Access>
Tween make(const TweenTarget& target, Access access, T end, float duration, const char* what) {
  auto node = std::make_shared<detail::ValueNode<T, Access>>(target, access, end);
  return Tween::adopt<T>(target, std::move(node), end, duration, what);
}

}  // namespace

Tween Tween::colorTo(UIGraphic& graphic, Color end, float duration) {
  return make(TweenTarget(graphic), GraphicColor{&graphic}, end, duration, "UI colour");
}

Tween Tween::fadeTo(UIGraphic& graphic, float alpha, float duration) {
  return make(TweenTarget(graphic), GraphicAlpha{&graphic}, alpha, duration, "UI fade");
}

// The key is the object, not the rect, so a kill aimed at the object or its transform finds this
// tween too; the colour and alpha tweens above are keyed by the graphic.
Tween Tween::anchorMoveTo(RectTransform& rect, Vec2 end, float duration) {
  return make(TweenTarget(rect.object()), Anchored{&rect}, end, duration, "anchored move");
}

Tween Tween::anchorMoveXTo(RectTransform& rect, float x, float duration) {
  return make(TweenTarget(rect.object()), AnchoredAxis{&rect, 0}, x, duration, "anchored move x");
}

Tween Tween::anchorMoveYTo(RectTransform& rect, float y, float duration) {
  return make(TweenTarget(rect.object()), AnchoredAxis{&rect, 1}, y, duration, "anchored move y");
}

}  // namespace vb
