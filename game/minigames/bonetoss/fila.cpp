/*
 * Both row components check their object on every update and destroy it once it has no children
 * left.
 */
#include "game/minigames/bonetoss/fila.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Fila) {}
VB_REFLECT(AcomodarFilas) {}

namespace {
void removeIfEmpty(Object& row) {
  if (row.childCount() == 0) row.destroy();
}
}  // namespace

void Fila::onUpdate() { removeIfEmpty(object()); }

void AcomodarFilas::onUpdate() { removeIfEmpty(object()); }

}  // namespace vb
