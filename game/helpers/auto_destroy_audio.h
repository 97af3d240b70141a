#pragma once
// A sound that outlives the object that starts it: it plays on an object of its
// own at the top of the scene, which removes itself when the sound ends.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AutoDestroyAudioObject;

class AutoDestroyAudio : public Component {
  VB_COMPONENT(AutoDestroyAudio, Component)
 public:
  // The sound to play.
  AudioClipRef audioClip;
  // The free-standing object holding the sound (none once it has gone).
  Handle<Object> gameObjectAudio;
  // The component on it.
  Handle<AutoDestroyAudioObject> autoDestroyAudioObject;

  // Plays the sound on the free-standing object (made again if it has gone).
  void Play();
  // Removes the free-standing object if it still exists (the component itself stays;
  // Component::destroy() removes the component).
  void destroy();

 protected:
  void onEnable() override;

 private:
  void makeHolder();
  bool made_ = false;  // the first enable has made the holder
};

}  // namespace vb
