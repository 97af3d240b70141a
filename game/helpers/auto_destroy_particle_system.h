#pragma once
// Removes a particle effect's object (and, if asked, its parent) once the effect has finished.
#include "engine/core/world.h"

namespace vb {

class ParticleSystem;

class AutoDestroyParticleSystem : public Component {
  VB_COMPONENT(AutoDestroyParticleSystem, Component)
 public:
  // Destroy the parent object too, when there is one.
  bool DestroyParent = false;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  ParticleSystem* particles_ = nullptr;
};

}  // namespace vb
