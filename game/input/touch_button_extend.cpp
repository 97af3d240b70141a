/*
 * Merges two sources of a press into the same three event lists: UI pointer callbacks set pressed,
 * while onUpdate polls press_ for the world collider and sets istouching. Each source keeps its
 * own flag, so one can end while the other still holds.
 */
#include "game/input/touch_button_extend.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(TouchButtonExtend) {
  r.field("onPressed", &TouchButtonExtend::onPressed)
      .field("onPressBegan", &TouchButtonExtend::onPressBegan)
      .field("onPressEnded", &TouchButtonExtend::onPressEnded);
}

void TouchButtonExtend::onPointerDown(const PointerEvent&) {
  pressed = true;
  onPressBegan.invoke();
}

void TouchButtonExtend::onPointerUp(const PointerEvent&) { pointerLeft(); }
void TouchButtonExtend::onPointerExit(const PointerEvent&) { pointerLeft(); }
void TouchButtonExtend::onPointerEnter(const PointerEvent&) {}

void TouchButtonExtend::pointerLeft() {
  // A pointer that leaves and then lifts arrives here twice; the flag lets only the first call
  // raise onPressEnded.
  if (!pressed) return;
  pressed = false;
  onPressEnded.invoke();
}

void TouchButtonExtend::onUpdate() {
  switch (press_.poll(object())) {
    case ColliderPress::Change::Pressed:
      istouching = true;
      onPressBegan.invoke();
      break;
    case ColliderPress::Change::Released:
      istouching = false;
      onPressEnded.invoke();
      break;
    case ColliderPress::Change::None:
      break;
  }
  if (pressed) onPressed.invoke();
  if (istouching) onPressed.invoke();
}

}  // namespace vb
