#pragma once
// Which of two objects is drawn on top, for picking the collider under a touch.
namespace vb {

class Object;

// Where an object's picture sits in the drawing order.
struct DrawKey {
  int sortingLayer = 0;  // position in the project's sorting layers (later is on top)
  int order = 0;         // order in layer (higher is on top)
  float z = 0;           // world z (lower is nearer, so on top)
};

// The draw key of an object: that of the renderer on it or, failing that, on its
// nearest parent with one. An object with none sorts like a renderer on the
// "Default" layer with order 0 at its own z.
DrawKey drawKeyOf(const Object& object);
// True when `a` is drawn over `b` (later layer, higher order, then lower z).
bool drawnAbove(const DrawKey& a, const DrawKey& b);

}  // namespace vb
