#pragma once

namespace vb {

// Adds the UI room's component types (Canvas, CanvasScaler, RectTransform, UIRectMask,
// UIImage, UIRawImage, UIText, UIButton, ScrollView) to the registry.
void registerUiComponents();

}  // namespace vb
