/*
 * Forwards playback calls from a component to the world's AudioSystem, which is passed the source
 * itself and does the playing. The system is looked up on first use and remembered in system_.
 * Enabling may start the clip, disabling stops it, and destruction releases the source from the
 * system.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(AudioSource) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("playOnShow", &AudioSource::playOnShow)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop);
}

AudioSource::~AudioSource() {
  // Uses system_ directly instead of audio(), so teardown does not look anything up; a source that
  // never reached a system has nothing to release.
  if (system_) system_->release(*this);
}

AudioSystem* AudioSource::audio() const {
  // A failed lookup leaves system_ null, so the next call tries again and a system added later is
  // still found.
  if (!system_) system_ = AudioSystem::of(world());
  return system_;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  if (AudioSystem* a = audio()) a->play(*this);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  if (AudioSystem* a = audio()) a->playOneShot(*this, oneShot, volumeScale);
}

void AudioSource::stop() {
  // Unlike play, this does not ask whether the source is enabled, so onDisable can rely on it.
  if (AudioSystem* a = audio()) a->stop(*this);
}

bool AudioSource::isPlaying() const {
  AudioSystem* a = audio();
  return a && a->isPlaying(*this);
}

float AudioSource::timeSeconds() const {
  AudioSystem* a = audio();
  return a ? a->time(*this) : 0.0f;
}

void AudioSource::setTimeSeconds(float seconds) {
  if (AudioSystem* a = audio()) a->setTime(*this, seconds);
}

float AudioSource::clipLength() const { return clip ? clip->length() : 0.0f; }

void AudioSource::onEnable() {
  if (playOnShow && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (system_) system_->release(*this);
}

}  // namespace vb
