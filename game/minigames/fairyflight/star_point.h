#pragma once
// One star of a fairy-flight trail: when the fairy (a collider tagged "Fairy")
// touches it, it floats up, fades away and chimes, once until it is reset.
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class SpriteRenderer;

class StarPoint : public Component {
  VB_COMPONENT(StarPoint, Component)
 public:
  // Tag of the collider that collects stars.
  static constexpr const char* kFairyTag = "Fairy";

  // The star's chime.
  Handle<AudioSource> audioSource;
  // Its own sprite, found when it is made.
  Handle<SpriteRenderer> sprite;
  // Where it stood when it was made.
  Vec3 startPosition;
  // Collected since the last reset.
  bool isTriggered = false;

  // Back in place, opaque and ready.
  void resetValues();

  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
};

}  // namespace vb
