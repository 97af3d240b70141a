/*
 * Draws the element as one quad in its own rectangle, textured with the active sprite or plain
 * when there is no usable texture. Drawing and setNativeSize() both ask activeSprite(), so an
 * override sprite changes the look and the native size alike. Without a rectangle nothing is drawn
 * or sized.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace vb {

VB_REFLECT(UIImage) { r.field("sprite", &UIImage::sprite).field("preserveAspect", &UIImage::preserveAspect); }

void UIImage::setNativeSize() {
  const Sprite* s = activeSprite().get();
  RectTransform* rt = rectTransform();
  if (!s || !rt || s->pixelsPerUnit <= 0) return;
  // A sprite 200 pixels wide at 50 pixels per unit becomes 400 canvas units. This is the full size
  // only while both anchors are equal, since it is written to sizeDelta.
  rt->setSizeDelta({s->rect.w * 100 / s->pixelsPerUnit, s->rect.h * 100 / s->pixelsPerUnit});
}

bool UIImage::meshBounds(Rect& local) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  local = rt->rect();
  return true;
}

void UIImage::populateMesh(UIMesh& mesh, float) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color32 c = Color32::from(drawColor());
  const Sprite* s = activeSprite().get();
  const Texture* tex = s ? s->texture.get() : nullptr;
  if (!tex || tex->width() <= 0 || tex->height() <= 0) {
    mesh.addRect(nullptr, r, {}, c);
    return;
  }
  if (preserveAspect && s->rect.w > 0 && s->rect.h > 0 && r.w > 0 && r.h > 0) {
    float spriteRatio = s->rect.w / s->rect.h, rectRatio = r.w / r.h;
    Vec2 pivot = rt->pivot;
    // A 2:1 sprite in a 100 x 100 rectangle keeps the width, gets a height of 50, and with a pivot
    // of 0.5 moves up by 25.
    if (spriteRatio > rectRatio) {
      float h = r.w / spriteRatio;
      r.y += (r.h - h) * pivot.y;
      r.h = h;
    } else {
      float w = r.h * spriteRatio;
      r.x += (r.w - w) * pivot.x;
      r.w = w;
    }
  }
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  // A sprite with an empty rect shows the whole texture.
  Rect texRect = s->rect.w > 0 && s->rect.h > 0 ? s->rect : Rect{0, 0, tw, th};
  mesh.addRect(tex, r, {texRect.x / tw, texRect.y / th, texRect.w / tw, texRect.h / th}, c);
}

}  // namespace vb
