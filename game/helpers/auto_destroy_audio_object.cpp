/*
 * Plays a clip on an AudioSource found or added at creation, then destroys the whole object when
 * playback stops.
 */
#include "game/helpers/auto_destroy_audio_object.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AutoDestroyAudioObject) { r.method("Play", &AutoDestroyAudioObject::Play); }

void AutoDestroyAudioObject::onCreate() {
  audioSource = object().getComponent<AudioSource>();
  if (!audioSource) audioSource = object().addComponent<AudioSource>();
}

void AutoDestroyAudioObject::setAudioSource(const AudioClipRef& clip) {
  audioSource->clip = clip;
  object().setName(clip ? clip->name() : "none");
}

void AutoDestroyAudioObject::Play() {
  audioSource->play();
  isPlay = true;
}

void AutoDestroyAudioObject::onUpdate() {
  // Without isPlay, a holder still waiting for its first Play() would count as finished and be
  // destroyed.
  if (isPlay && !audioSource->isPlaying()) object().destroy();
}

}  // namespace vb
