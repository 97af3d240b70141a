/*
 * Holds the shared journal and the reflection tables of the fixture components, and registers the
 * ones that scene files name by type. Registration runs as a side effect of initialising a
 * constant, so no test has to ask for it.
 */
#include "tests/core/fixtures.h"

#include "engine/scene/reflect_impl.h"

namespace vb::test {

std::vector<std::string>& journal() {
  // Built on the first call, so it is ready for whichever hook writes first.
  static std::vector<std::string> j;
  return j;
}

VB_REFLECT(Recorder) {
  r.field("label", &Recorder::label).method("ping", &Recorder::ping).method("say", &Recorder::say);
}
VB_REFLECT(Controller) {}
VB_REFLECT(MenuController) {}
VB_REFLECT(Linker) {
  r.field("target", &Linker::target)
      .field("recorder", &Linker::recorder)
      .field("list", &Linker::list)
      .field("speed", &Linker::speed)
      .field("count", &Linker::count)
      .field("text", &Linker::text)
      .field("tint", &Linker::tint)
      .field("offset", &Linker::offset)
      .field("flag", &Linker::flag)
      .field("onTouched", &Linker::onTouched);
}

namespace {
// Scene files in these tests name the fixtures by type.
const bool registered = [] {
  ComponentRegistry::global().add<Recorder>();
  ComponentRegistry::global().add<MenuController>();
  ComponentRegistry::global().add<Linker>();
  return true;
}();
}  // namespace

}  // namespace vb::test
