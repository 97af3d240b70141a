/*
 * Shared behaviour of canvas graphics: each gets a RectTransform at creation, which the default
 * hit test then uses, and is drawn in its colour times its tint.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/core/object.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace vb {

VB_REFLECT(UIGraphic) { r.field("color", &UIGraphic::color).field("raycastTarget", &UIGraphic::raycastTarget); }

void UIGraphic::onCreate() {
  if (!RectTransform::on(object())) object().addComponent<RectTransform>();
}

// The handle caches the lookup; it is refilled when it is empty or its rectangle belongs to
// another object.
RectTransform* UIGraphic::rectTransform() const {
  if (RectTransform* r = rect_.get(); r && &r->object() == &object()) return r;
  RectTransform* r = RectTransform::on(object());
  rect_ = Handle<RectTransform>(r);
  return r;
}

Canvas* UIGraphic::canvas() const { return object().getComponentInParent<Canvas>(); }

bool UIGraphic::hitTest(Vec2 local) const {
  RectTransform* r = rectTransform();
  return r && r->rect().contains(local);
}

bool UIGraphic::meshBounds(Rect&) const { return false; }

Color UIGraphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace vb
