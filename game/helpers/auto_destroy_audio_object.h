#pragma once
// A free-standing sound that removes its own object once it has played to the end.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;

class AutoDestroyAudioObject : public Component {
  VB_COMPONENT(AutoDestroyAudioObject, Component)
 public:
  // The source added when the component is created.
  AudioSource* audioSource = nullptr;
  // Play() was called: the object goes once the sound stops.
  bool isPlay = false;

  // Gives the source its clip and names the object after it ("none" without one).
  void setAudioSource(const AudioClipRef& clip);
  // Plays the clip; the object goes in the first frame after it has stopped.
  void Play();

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace vb
