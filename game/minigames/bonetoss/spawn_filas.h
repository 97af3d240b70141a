#pragma once
// The row spawner: it keeps three rows. Each new row moves the spawner (and so
// the rows it holds) by `suma` and appears at PosicionSpawn.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class SpawnFilas : public Component {
  VB_COMPONENT(SpawnFilas, Component)
 public:
  // Rows kept hanging.
  static constexpr int kRows = 3;

  // The row template.
  Handle<Object> Fila;
  // Where new rows appear (a point that does not move with the spawner).
  Handle<Object> PosicionSpawn;
  // How far the spawner moves per new row.
  Vec3 suma;

  // Called after each new row.
  Slot<> onSpawn;
  // Work list of destroyFilas.
  std::vector<Object*> filas;

  // Moves by suma and adds a row at PosicionSpawn; nullptr (and one error line) without a template or point.
  Object* SpawnFila();
  // Removes every row.
  void destroyFilas();
  void setOnSpawn(Slot<>::Fn callback) { onSpawn.set(std::move(callback)); }
  // Rows held and not on their way out.
  int rowCount() const;

 protected:
  void onUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace vb
