// The libFuzzer entry of one target, named by VB_FUZZ_NAME at compile time.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vb::fuzz::TargetFunction run = [] {
    vb::fuzz::prepare();
    vb::fuzz::TargetFunction found = vb::fuzz::findTarget(VB_FUZZ_NAME);
    if (!found) {
      std::fprintf(stderr, "no fuzz target '%s'\n", VB_FUZZ_NAME);
      std::abort();
    }
    return found;
  }();
  run(data, size);
  return 0;
}
