#pragma once
// How the frame-state animator reaches the colour of a component type (a sprite
// renderer, a skeleton renderer, a UI image). Rooms add their types; the
// animator tints the first component of an object whose type was added.
#include <functional>

#include "engine/core/math.h"

namespace vb {

class Component;
class Object;
struct TypeInfo;

struct TintAccess {
  std::function<Color(const Component&)> get;
  std::function<void(Component&, Color)> set;
};

// Registers the colour of components of `type` (and types derived from it).
void addTintTarget(const TypeInfo& type, TintAccess access);
template <class T, class Get, class Set>
void addTintTarget(Get get, Set set) {
  addTintTarget(T::staticType(), TintAccess{[get](const Component& c) { return get(static_cast<const T&>(c)); },
                                            [set](Component& c, Color v) { set(static_cast<T&>(c), v); }});
}

// The first component of the object with a registered colour, and how to reach it.
Component* findTintTarget(Object& object, const TintAccess*& access);

}  // namespace vb
