/*
 * Sets up reflection for the mask component, which exposes no fields.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(UIRectMask) {}

}  // namespace vb
