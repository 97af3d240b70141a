#pragma once
// Plays its object's audio source when something enters the object's 2D trigger
// area, and cannot restart until the clip has nearly finished (0.3 s before its end).
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/sched/routine.h"

namespace vb {
class AudioSource;
}  // namespace vb

namespace vb::Model {

class soundDetector : public Component {
  VB_COMPONENT(soundDetector, Component)
 public:
  // How long before the clip's end a new contact may restart it, in seconds.
  static constexpr float RESTART_BEFORE_END = 0.3f;

  // The object's audio source.
  Handle<AudioSource> Audio;
  // True when a new contact may start the sound.
  bool canSound = true;

  // Plays the source and waits the clip's length minus 0.3 s before allowing the next one.
  Routine sound();

  // Something entered the trigger area: starts the sound when it may.
  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onDisable() override;
};

}  // namespace vb::Model
