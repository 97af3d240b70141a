#pragma once
// A one-shot sound that outlives the scene it was started in: once played, its
// object is kept across scene loads and destroys itself when the sound ends.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {
class AudioSource;
}  // namespace vb

namespace vb::Model {

class SoundTransition : public Component {
  VB_COMPONENT(SoundTransition, Component)
 public:
  // The clip (scene data, or setSound).
  AudioClipRef sound;

  // The source this component put on its object.
  Handle<AudioSource> soundSource;
  // True once the clip has been started.
  bool isInit = false;

  // Puts clip on this component's source (added when missing, not playing on show).
  void setSound(AudioClipRef clip);
  // Plays the clip and keeps the object across scene loads until the clip ends.
  void playSound();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  AudioSource* ensureSource();
};

}  // namespace vb::Model
