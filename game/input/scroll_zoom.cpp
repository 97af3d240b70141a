/*
 * Snaps a scroll list so that the item nearest the window's centre sits in the middle, enlarged.
 * onCreate() records the resting scales and snaps once; after that a moving finger only changes
 * which item is enlarged, while a lifted finger also centres it. Distances and list moves are in
 * world space, and both moves and scales run as tweens.
 */
#include "game/input/scroll_zoom.h"

#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/input/touch_handler.h"

VB_ENUM_NAMES(vb::ScrollType, "X", "Y", "ANY");

namespace vb {

VB_REFLECT(ScrollZoom) {
  r.field("scrollType", &ScrollZoom::scrollType)
      .field("zoomSize", &ScrollZoom::zoomSize)
      .field("zoomTime", &ScrollZoom::zoomTime);
}

void ScrollZoom::onCreate() {
  scrollRect = object().getComponent<ScrollView>();
  maskTransform = RectTransform::on(object());
  if (ScrollView* view = scrollRect.get()) content = view->content;
  touchHandler = object().getComponent<TouchHandler>();
  RectTransform* list = content.get();
  if (!list || !maskTransform) {
    Log::error("'" + object().name() + "': ScrollZoom needs a ScrollView with a content and a RectTransform");
    return;
  }
  // Items placed by the scene take their places at the first layout; read them where they will be.
  if (Canvas* canvas = list->canvas()) canvas->rootCanvas()->layout();
  contentOldPosition = list->transform().position();
  // The callbacks hold a handle instead of a bare pointer, so a report that arrives after this
  // component is gone finds nothing and does nothing.
  Handle<ScrollZoom> self(this);
  if (TouchHandler* th = touchHandler.get()) {
    th->onTouchEnded([self](int id, Vec2 p) {
      if (ScrollZoom* me = self.get()) me->touchEnded(id, p);
    });
    th->onTouchMoved([self](int id, Vec2 p) {
      if (ScrollZoom* me = self.get()) me->touchMoved(id, p);
    });
  }
  panelSizes.clear();
  // Entry i belongs to child i, so the order of the children must stay as it is here. Read before
  // defaultPosition() starts to zoom, or an enlarged scale would be kept as the resting one.
  for (const auto& item : list->object().children()) panelSizes.push_back(item->transform().localScale());
  defaultPosition();
}

Vec3 ScrollZoom::windowCentre() const {
  RectTransform* window = maskTransform.get();
  return window ? window->worldCenter() : transform().position();
}

Object* ScrollZoom::getCloseItem() const {
  RectTransform* list = content.get();
  if (!list) return nullptr;
  Vec3 centre = windowCentre();
  Object* best = nullptr;
  float bestDistance = 0;
  for (const auto& item : list->object().children()) {
    float d = (item->transform().position() - centre).length();
    // The strict comparison keeps the earlier child on a tie. An empty list gives null, which
    // CenterOnItem() and zoomOnItem() ignore.
    if (!best || d < bestDistance) {
      best = item.get();
      bestDistance = d;
    }
  }
  return best;
}

void ScrollZoom::defaultPosition() {
  Object* item = getCloseItem();
  CenterOnItem(item);
  zoomOnItem(item, zoomSize);
}

void ScrollZoom::touchEnded(int, Vec2) { defaultPosition(); }

void ScrollZoom::touchMoved(int, Vec2) { zoomOnItem(getCloseItem(), zoomSize); }

void ScrollZoom::forceToCenterOnItem(Object* item) {
  CenterOnItem(item);
  zoomOnItem(item, zoomSize);
}

void ScrollZoom::CenterOnItem(Object* item) {
  RectTransform* list = content.get();
  if (!item || !list) return;
  // Shifting the whole list by the item's distance from the centre brings the item there. With the
  // centre at x = 5, the item at 8 and the list at 2, the offset is -3 and the list goes to -1,
  // which puts the item at 5.
  Vec3 offset = windowCentre() - item->transform().position();
  Vec3 now = list->transform().position();
  Vec3 target = now + Vec3{offset.x, offset.y, 0};
  // The axis that does not scroll keeps the list's present coordinate; ANY lets both change.
  if (scrollType == ScrollType::Y) target.x = now.x;
  if (scrollType == ScrollType::X) target.y = now.y;
  Tween::moveTo(list->transform(), target, animTime);
}

void ScrollZoom::zoomOnItem(Object* item, float scale) {
  RectTransform* list = content.get();
  if (!item || !list) return;
  const auto& items = list->object().children();
  // Children beyond the recorded sizes are left alone, as they have no resting scale to return to.
  for (std::size_t i = 0; i < items.size() && i < panelSizes.size(); ++i) {
    Vec3 rest = panelSizes[i];
    // Scaling from the resting size keeps repeated calls from adding up: a rest of 0.5 with a
    // scale of 1.5 gives 0.75 each time, and the other items go back to their rest.
    Tween::scaleTo(items[i]->transform(), items[i].get() == item ? rest * scale : rest, zoomTime);
  }
}

}  // namespace vb
