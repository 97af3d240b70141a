#pragma once
// A scroll view: the pointer drags a content rectangle inside a viewport; on
// release the content glides on (inertia) and, when dragged past an edge, springs
// back (elasticity). It takes its drags from the UI event system, so a touch
// dispatcher on the same object sees the same touches.
//
// The normalized position is 0..1 per axis: x 0 at the left edge, 1 at the right;
// y 1 at the top, 0 at the bottom, and exactly 1 when the content rests at its
// top. onValueChanged fires once in a frame whenever the content really moved,
// whoever moved it (a drag, the glide, code, a tween), during the late update.
// The content is expected to be a child of the viewport, without rotation.
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace vb {

class RectTransform;

// What happens at the edges of the content.
enum class ScrollMovement {
  Unrestricted,  // the content goes anywhere
  Elastic,       // it may be pulled past an edge and springs back
  Clamped,       // it stops at the edges
};

class ScrollView : public Component, public DragHandler {
  VB_COMPONENT(ScrollView, Component)
 public:
  // The rectangle that moves (its children are the list).
  Handle<RectTransform> content;
  // The visible window; none uses this object's rectangle.
  Handle<RectTransform> viewport;
  // Which axes the content moves along.
  bool horizontal = false;
  bool vertical = true;
  // Behaviour at the edges.
  ScrollMovement movementType = ScrollMovement::Elastic;
  // Time the content takes to spring back from past an edge, in seconds (roughly).
  float elasticity = 0.1f;
  // Whether the content glides on after a release.
  bool inertia = true;
  // Fraction of the glide speed kept after one second.
  float decelerationRate = 0.135f;

  // Raised with the normalized position when the content moved this frame.
  Event<Vec2> onValueChanged;

  // The normalized position (see above); outside 0..1 while pulled past an edge.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);

  // Glide speed in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  // Stops the glide.
  void stopMovement() { velocity_ = {}; }
  // True while a pointer drags the content.
  bool isDragging() const { return dragging_; }

  void onInitializePotentialDrag(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

 protected:
  void onStart() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    bool operator==(const Bounds&) const = default;
    Vec2 size() const { return max - min; }
  };
  RectTransform* viewRect() const;
  // The viewport's and the content's rectangles in the viewport's local units.
  bool bounds(Bounds& view, Bounds& contentBounds) const;
  // How far the content must move so that it covers the view again after moving by delta.
  Vec2 offsetFor(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
  void moveContent(Vec2 anchored);
  void setNormalized(int axis, float value);

  bool dragging_ = false;
  int dragPointer_ = -1;
  Vec2 pointerStart_;  // viewport local units
  Vec2 contentStart_;  // content anchored position at the start of the drag
  Vec2 velocity_;
  bool havePrevious_ = false;
  Bounds prevView_, prevContent_;
  Vec2 prevPosition_;
};

}  // namespace vb
