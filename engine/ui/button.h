#pragma once
// A button: a click (down and up over it, not dragging a list) calls the
// onClick list, bound in the scene to methods with a constant argument or added
// to by code. While a pointer holds it and is over it, its target graphic shows
// the pressed look: a colour tint, or another sprite for an image.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/event_list.h"
#include "engine/ui/pointer_events.h"

namespace vb {

class Sprite;
class UIGraphic;

// How a button shows its state.
enum class ButtonTransition {
  None,        // looks the same in every state
  ColorTint,   // multiplies the target graphic's colour by the state's colour
  SpriteSwap,  // shows the state's sprite on the target image
};

class UIButton : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
  VB_COMPONENT(UIButton, Component)
 public:
  // Whether the button takes clicks; a button that does not shows the disabled look.
  bool interactable = true;
  // How the states look.
  ButtonTransition transition = ButtonTransition::ColorTint;
  // The graphic whose look changes; none uses the graphic on this object.
  Handle<UIGraphic> targetGraphic;
  // Tints of the states (ColorTint).
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Sprites of the states (SpriteSwap); none keeps the image's own sprite.
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
  // Called on every click, in order.
  EventList onClick;

  // True while a pointer that went down on the button is held over it.
  bool isPressed() const { return down_ && inside_; }
  // Clicks the button from code: calls onClick when it is interactable and active.
  void click();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;

 protected:
  void onDisable() override;
  void onLateUpdate() override;

 private:
  UIGraphic* target() const;
  void applyLook(bool reset);

  mutable Handle<UIGraphic> own_;  // the graphic on this object, looked up once
  bool down_ = false;
  bool inside_ = false;
  int pointer_ = -1;
};

}  // namespace vb
