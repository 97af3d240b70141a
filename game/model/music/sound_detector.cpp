/*
 * Lets a contact start the object's sound, then ignores further contacts through canSound, which
 * sound() clears at the start and sets again after its wait.
 */
#include "game/model/music/sound_detector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"

namespace vb::Model {

VB_REFLECT(soundDetector) { r.method("sound", &soundDetector::sound); }

void soundDetector::onCreate() {
  Audio = object().getComponent<AudioSource>();
  if (!Audio) Log::warning("soundDetector '" + object().name() + "': no audio source on the object");
  canSound = true;
}

void soundDetector::onDisable() {
  // Hiding ends the wait; the next showing starts ready.
  canSound = true;
}

void soundDetector::onTriggerEnter(Collider&) {
  if (canSound) startRoutine(sound(), "sound");
}

Routine soundDetector::sound() {
  canSound = false;
  AudioSource* source = Audio.get();
  float length = 0;
  if (source) {
    source->play();
    length = source->clipLength();
  }
  // A 2 s clip blocks contacts for 1.7 s; a clip under 0.3 s, or no source, makes the value
  // negative.
  co_await wait(length - RESTART_BEFORE_END);
  canSound = true;
}

}  // namespace vb::Model
