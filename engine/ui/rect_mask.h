#pragma once
// Clips the graphics of its object and of everything below it to its rectangle,
// for drawing and for pointer hits alike (the window of a scroll view).
#include "engine/core/component.h"

namespace vb {

class UIRectMask : public Component {
  VB_COMPONENT(UIRectMask, Component)
};

}  // namespace vb
