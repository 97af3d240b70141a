#pragma once
// Which of two objects is drawn on top, for picking the collider under a touch.
#include "engine/render/sort_key.h"

namespace vb {

class Object;

// Where an object's picture sits in the drawing order: the sort key of the renderer
// on it or, failing that, on its nearest parent with one. An object with none sorts
// like a renderer on the "Default" layer with order 0 at its own z, made before
// every real one. Compare keys with drawnOver (sort_key.h), as the renderer does.
SortKey drawKeyOf(const Object& object);

}  // namespace vb
