/*
 * Reflects the fixture's Tinted component, exposing its colour as "color".
 */
#include "tests/tween/tween_fixture.h"

#include "engine/scene/reflect_impl.h"

namespace vb::test {

VB_REFLECT(Tinted) { r.field("color", &Tinted::color); }

}  // namespace vb::test
