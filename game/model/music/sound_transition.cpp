/*
 * Plays one clip on a source it adds to its own object. playSound starts it, marks isInit and
 * keeps the object across loads; onUpdate then watches the source and destroys the object once it
 * falls silent.
 */
#include "game/model/music/sound_transition.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"

namespace vb::Model {

VB_REFLECT(SoundTransition) {
  r.field("sound", &SoundTransition::sound).method("playSound", &SoundTransition::playSound);
}

AudioSource* SoundTransition::ensureSource() {
  if (!soundSource) {
    AudioSource* source = object().addComponent<AudioSource>();
    source->playOnShow = false;
    soundSource = source;
  }
  return soundSource.get();
}

void SoundTransition::onStart() {
  isInit = false;
  if (sound) ensureSource()->clip = sound;
}

void SoundTransition::setSound(AudioClipRef clip) {
  // Copied first, because the next line moves clip away.
  ensureSource()->clip = clip;
  sound = std::move(clip);
}

void SoundTransition::playSound() {
  if (!sound) return;
  AudioSource* source = ensureSource();
  if (source->clip != sound) source->clip = sound;
  source->play();
  isInit = true;
  // Only root objects outlive a scene load: a child is lifted to the root first, where it stands.
  if (object().parent()) object().setParent(nullptr, true);
  world().keepAcrossLoads(object());
}

void SoundTransition::onUpdate() {
  // A source that has not been started is silent too, so without isInit the object would be
  // destroyed before its sound was played.
  if (!sound || !isInit) return;
  AudioSource* source = soundSource.get();
  if (!source || !source->isPlaying()) object().destroy();
}

}  // namespace vb::Model
