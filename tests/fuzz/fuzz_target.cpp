#include "tests/fuzz/fuzz_target.h"

#include <map>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace vb::fuzz {
namespace {
std::map<std::string, TargetFunction, std::less<>>& targets() {
  static std::map<std::string, TargetFunction, std::less<>> all;
  return all;
}
}  // namespace

bool addTarget(const char* name, TargetFunction run) {
  targets()[name] = run;
  return true;
}

TargetFunction findTarget(std::string_view name) {
  auto it = targets().find(name);
  return it == targets().end() ? nullptr : it->second;
}

std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  for (const auto& [name, run] : targets()) names.push_back(name);
  return names;
}

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  // Bad input is expected to log; the lines would only slow the run down.
  Log::setQuiet(true);
  setAssetRoot(VELBROOKE_ASSET_ROOT);
}

}  // namespace vb::fuzz
