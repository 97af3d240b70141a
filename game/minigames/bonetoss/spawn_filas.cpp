/*
 * Keeps the spawner's children topped up to kRows rows. onUpdate() counts the children not yet
 * marked for destruction and calls SpawnFila() for each one lacking, so rows removed by
 * destroyFilas() or by other code are replaced without further calls.
 */
#include "game/minigames/bonetoss/spawn_filas.h"

#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(SpawnFilas) {
  r.field("Fila", &SpawnFilas::Fila)
      .field("PosicionSpawn", &SpawnFilas::PosicionSpawn)
      .field("suma", &SpawnFilas::suma)
      .method("SpawnFila", &SpawnFilas::SpawnFila)
      .method("destroyFilas", &SpawnFilas::destroyFilas);
}

int SpawnFilas::rowCount() const {
  int n = 0;
  for (const auto& row : object().children()) n += row->destroyRequested() ? 0 : 1;
  return n;
}

void SpawnFilas::onUpdate() {
  // At most kRows new rows a frame, and none when a row cannot be made.
  for (int i = 0; i < kRows && rowCount() < kRows; ++i)
    if (!SpawnFila()) break;
}

Object* SpawnFilas::SpawnFila() {
  Object* source = Fila.get();
  Object* point = PosicionSpawn.get();
  if (!source || !point) {
    if (!warned_) Log::error("SpawnFilas '" + object().name() + "': needs 'Fila' and 'PosicionSpawn' set in the scene");
    warned_ = true;
    return nullptr;
  }
  // The move comes before the new row is made: the rows already held shift by suma, while the new
  // one starts exactly at the point instead of shifting with them.
  transform().translate(suma);
  Object* row = instantiate(*source, point->transform().position(), transform().rotationZ(), &object());
  row->setActive(true);
  onSpawn();
  return row;
}

void SpawnFilas::destroyFilas() {
  filas.clear();
  // The pointers are copied first so that the destroying loop does not walk the child list it may
  // be changing.
  for (const auto& row : object().children()) filas.push_back(row.get());
  for (Object* row : filas) row->destroy();
  filas.clear();
}

}  // namespace vb
