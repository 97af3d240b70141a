#include "tests/ui/ui_fixture.h"

namespace vb::test {

VB_REFLECT(PointerLog) {}

}  // namespace vb::test
