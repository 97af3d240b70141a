/*
 * Puts the UI component types into the global registry in one call; a new UI component needs its
 * own add() line here to be registered along with the others.
 */
#include "engine/ui/register.h"

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace vb {

void registerUiComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  r.add<Canvas>();
  r.add<CanvasScaler>();
  r.add<RectTransform>();
  r.add<UIRectMask>();
  r.add<UIImage>();
  r.add<UIRawImage>();
  r.add<UIText>();
  r.add<UIButton>();
  r.add<ScrollView>();
}

}  // namespace vb
