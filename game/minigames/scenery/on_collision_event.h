#pragma once
// Plays one of its clips, picked at random, when something tagged "item" bumps
// into its object (a solid contact or a trigger).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;

class OnCollisionEvent : public Component {
  VB_COMPONENT(OnCollisionEvent, Component)
 public:
  // The sounds to pick from.
  std::vector<AudioClipRef> clips;

  // The source on its own object.
  Handle<AudioSource> myAudio;

  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;

 private:
  void bumpedBy(const Object& other);
};

}  // namespace vb
