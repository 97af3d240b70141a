/*
 * Plays a clip on a separate holder object, so the sound does not depend on the object that
 * started it. The first enable makes the holder, Play() replaces one that has gone, and destroy()
 * removes it early.
 */
#include "game/helpers/auto_destroy_audio.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/auto_destroy_audio_object.h"

namespace vb {

VB_REFLECT(AutoDestroyAudio) {
  r.field("audioClip", &AutoDestroyAudio::audioClip)
      .method("Play", &AutoDestroyAudio::Play)
      .method("destroy", &AutoDestroyAudio::destroy);
}

void AutoDestroyAudio::onEnable() {
  if (made_) return;
  made_ = true;
  makeHolder();
}

void AutoDestroyAudio::makeHolder() {
  Object* holder = world().createObject("AutoDestroyAudio");
  auto* sound = holder->addComponent<AutoDestroyAudioObject>();
  sound->setAudioSource(audioClip);
  gameObjectAudio = Handle<Object>(holder);
  autoDestroyAudioObject = Handle<AutoDestroyAudioObject>(sound);
}

void AutoDestroyAudio::Play() {
  // The holder destroys itself after each finished sound, which empties this handle, so a repeated
  // Play() needs a new one.
  if (!autoDestroyAudioObject) makeHolder();
  if (auto* sound = autoDestroyAudioObject.get()) {
    if (sound->audioSource->clip != audioClip) sound->setAudioSource(audioClip);  // set after the first enable
    sound->Play();
  }
}

void AutoDestroyAudio::destroy() {
  if (Object* holder = gameObjectAudio.get()) holder->destroy();
}

}  // namespace vb
