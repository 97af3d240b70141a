/*
 * Turns pointer events into a click and into one of four looks for a target graphic. The down, up,
 * enter and exit handlers keep down_, inside_ and pointer_ current, then applyLook derives the
 * state afresh from them and from interactable. One pointer at a time holds the button; others are
 * ignored until it is up.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_graphic.h"

VB_ENUM_NAMES(vb::ButtonTransition, "None", "ColorTint", "SpriteSwap");

namespace vb {

VB_REFLECT(UIButton) {
  r.field("interactable", &UIButton::interactable)
      .field("transition", &UIButton::transition)
      .field("targetGraphic", &UIButton::targetGraphic)
      .field("normalColor", &UIButton::normalColor)
      .field("highlightedColor", &UIButton::highlightedColor)
      .field("pressedColor", &UIButton::pressedColor)
      .field("disabledColor", &UIButton::disabledColor)
      .field("highlightedSprite", &UIButton::highlightedSprite)
      .field("pressedSprite", &UIButton::pressedSprite)
      .field("disabledSprite", &UIButton::disabledSprite)
      .field("onClick", &UIButton::onClick)
      .method("click", &UIButton::click);
}

UIGraphic* UIButton::target() const {
  if (UIGraphic* g = targetGraphic.get()) return g;
  // The cached graphic counts only while it sits on this button's own object. A failed lookup
  // stores null, so the next call searches again and finds a graphic added later.
  if (UIGraphic* g = own_.get(); g && &g->object() == &object()) return g;
  UIGraphic* g = object().getComponent<UIGraphic>();
  own_ = Handle<UIGraphic>(g);
  return g;
}

void UIButton::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

void UIButton::onPointerDown(const PointerEvent& e) {
  if (down_) return;
  down_ = true;
  inside_ = true;
  pointer_ = e.pointerId;
  applyLook(false);
}

void UIButton::onPointerUp(const PointerEvent& e) {
  if (!down_ || e.pointerId != pointer_) return;
  down_ = false;
  pointer_ = -1;
  applyLook(false);
}

void UIButton::onPointerClick(const PointerEvent&) { click(); }

void UIButton::onPointerEnter(const PointerEvent& e) {
  if (down_ && e.pointerId != pointer_) return;
  inside_ = true;
  applyLook(false);
}

void UIButton::onPointerExit(const PointerEvent& e) {
  if (down_ && e.pointerId != pointer_) return;
  inside_ = false;
  applyLook(false);
}

void UIButton::onDisable() {
  // Disabled components get no up or exit event, so a hold left standing here would still look
  // pressed after enabling.
  down_ = inside_ = false;
  pointer_ = -1;
  applyLook(true);
}

// Runs each frame so that fields changed from code, such as interactable, show without a pointer
// event.
void UIButton::onLateUpdate() { applyLook(false); }

void UIButton::applyLook(bool reset) {
  UIGraphic* g = target();
  if (!g) return;
  // A button that is held while its pointer is off it fits none of the other cases and shows
  // Normal.
  enum { Normal, Highlighted, Pressed, Disabled } state = Normal;
  if (!reset) {
    if (!interactable)
      state = Disabled;
    else if (isPressed())
      state = Pressed;
    else if (inside_ && !down_)
      state = Highlighted;
  }
  if (transition == ButtonTransition::ColorTint || reset) {
    Color tint = state == Disabled      ? disabledColor
                 : state == Pressed     ? pressedColor
                 : state == Highlighted ? highlightedColor
                                        : normalColor;
    g->setTint(reset || transition != ButtonTransition::ColorTint ? Color::white() : tint);
  }
  if (transition != ButtonTransition::SpriteSwap && !reset) return;
  if (auto* image = dynamic_cast<UIImage*>(g)) {
    std::shared_ptr<Sprite> s;
    if (!reset && transition == ButtonTransition::SpriteSwap)
      s = state == Disabled      ? disabledSprite
          : state == Pressed     ? pressedSprite
          : state == Highlighted ? highlightedSprite
                                 : nullptr;
    // A null sprite removes the override; that is the result for Normal, for a state without a
    // sprite and for a reset.
    image->setOverrideSprite(std::move(s));
  }
}

}  // namespace vb
