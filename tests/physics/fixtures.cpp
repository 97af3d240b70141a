/*
 * Turns each contact into one line of the test's list, then runs the test's reaction, if set.
 */
#include "tests/physics/fixtures.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/reflect_impl.h"

namespace vb::test {

VB_REFLECT(ContactLog) {}

void ContactLog::note(const std::string& kind, Collider& other) {
  if (lines) lines->push_back(label + ":" + kind + ":" + other.object().name());
  if (react) react(kind, other);
}

}  // namespace vb::test
