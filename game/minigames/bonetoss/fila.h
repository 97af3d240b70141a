#pragma once
// The two components of a row: each removes the row once it holds no item.
#include "engine/core/world.h"

namespace vb {

class Fila : public Component {
  VB_COMPONENT(Fila, Component)
 protected:
  void onUpdate() override;
};

class AcomodarFilas : public Component {
  VB_COMPONENT(AcomodarFilas, Component)
 protected:
  void onUpdate() override;
};

}  // namespace vb
