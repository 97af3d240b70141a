/*
 * Collects the minigames' reset functions in one program-wide list, built on first use and free of
 * nulls and duplicates.
 */
#include "game/minigames/registration.h"

#include <algorithm>

namespace vb {
namespace {
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> all;
  return all;
}
}  // namespace

void MinigameRegistration::resetStatics(void (*reset)()) {
  if (reset && std::find(resets().begin(), resets().end(), reset) == resets().end()) resets().push_back(reset);
}

const std::vector<void (*)()>& MinigameRegistration::statics() { return resets(); }

}  // namespace vb
