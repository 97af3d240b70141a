#pragma once
// Copies of templates and of live objects. Every component is copied with its
// field values; references that point inside the copied tree point to the copy.
#include <memory>

#include "engine/core/math.h"

namespace vb {

class Object;
struct CopyRemapper;

// Under parent keeping the source's local values, or at the root keeping its world position.
Object* instantiate(const Object& source, Object* parent = nullptr);
// At a world position and rotation about z (degrees).
Object* instantiate(const Object& source, Vec3 position, float rotationZ, Object* parent = nullptr);

// A detached copy, not yet in the world: scene files build on it.
std::unique_ptr<Object> copyDetached(const Object& source, CopyRemapper& remap);

}  // namespace vb
