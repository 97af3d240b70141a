#pragma once
// Turns a UI scroll view into a snapping carousel: while the list is dragged the
// item nearest the centre of the view is enlarged, and when the finger lifts the
// list glides so that this item sits in the centre. Sits on the scroll view's
// object, beside the ScrollView and a TouchHandler whose moved and ended
// callbacks it takes over. An empty list does nothing.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class Object;
class RectTransform;
class ScrollView;
class TouchHandler;

// Along which axes the carousel centres an item.
enum class ScrollType {
  X,    // horizontally only
  Y,    // vertically only
  ANY,  // both
};

class ScrollZoom : public Component {
  VB_COMPONENT(ScrollZoom, Component)
 public:
  // Seconds the list glides when centring an item.
  static constexpr float animTime = 0.15f;

  // Along which axes an item is centred.
  ScrollType scrollType = ScrollType::X;
  // Scale factor of the centred item.
  float zoomSize = 1.2f;
  // Seconds of every scale change.
  float zoomTime = 0.2f;

  // The scroll view on the same object; its content is the list.
  Handle<ScrollView> scrollRect;
  // The object's own rectangle: the visible window.
  Handle<RectTransform> maskTransform;
  // The list; its children are the items.
  Handle<RectTransform> content;
  // The dispatcher on the same object.
  Handle<TouchHandler> touchHandler;
  // The list's world position when created.
  Vec3 contentOldPosition;
  // Each item's local scale when created, in child order.
  std::vector<Vec3> panelSizes;

  // Centres the list on the item and enlarges it.
  void forceToCenterOnItem(Object* item);

 protected:
  void onCreate() override;

 private:
  void defaultPosition();
  // The item nearest the window's centre (the first in child order on a tie); none for an empty list.
  Object* getCloseItem() const;
  void CenterOnItem(Object* item);
  void zoomOnItem(Object* item, float scale);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  Vec3 windowCentre() const;
};

}  // namespace vb
