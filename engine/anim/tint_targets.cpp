/*
 * Keeps a process-wide list of component types with their tint access, filled by addTintTarget and
 * searched by findTintTarget.
 */
#include "engine/anim/tint_targets.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace vb {

namespace {

struct Entry {
  const TypeInfo* type;
  TintAccess access;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

}  // namespace

void addTintTarget(const TypeInfo& type, TintAccess access) {
  for (Entry& e : entries())
    if (e.type == &type) {
      e.access = std::move(access);
      return;
    }
  entries().push_back({&type, std::move(access)});
}

// Component order decides first, then registration order, and isA also matches derived types.
// access points into the list, so a later addTintTarget can invalidate it.
Component* findTintTarget(Object& object, const TintAccess*& access) {
  for (const auto& c : object.components()) {
    if (c->destroyRequested()) continue;
    for (const Entry& e : entries())
      if (c->type().isA(*e.type)) {
        access = &e.access;
        return c.get();
      }
  }
  access = nullptr;
  return nullptr;
}

}  // namespace vb
