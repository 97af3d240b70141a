/*
 * Plays looping background music through the audio source beside it, with a single player held in
 * instance. onCreate claims that place, remembers the source's clip and volume and applies the
 * stored switch. The track methods set a clip and hand over to Play, which starts at once or
 * through a fade routine. The volume field keeps the level to return to, while the source's own
 * volume moves during a fade.
 */
#include "game/model/music/music_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"

namespace vb::Model {

Handle<MusicManager> MusicManager::instance;

VB_REFLECT(MusicManager) {
  // The cast on enabled picks the overload taking a bool, since the class also brings in
  // Component::enabled.
  r.field("tracks", &MusicManager::tracks)
      .method("Play", &MusicManager::Play)
      .method("Stop", &MusicManager::Stop)
      .method("setVolume", &MusicManager::setVolume)
      .method("playDefaultTrack", &MusicManager::playDefaultTrack)
      .method("mute", &MusicManager::mute)
      .method("enabled", static_cast<void (MusicManager::*)(bool)>(&MusicManager::enabled))
      .method("fadePlay", &MusicManager::fadePlay)
      .method("fadeStop", &MusicManager::fadeStop);
}

void MusicManager::onCreate() {
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  if (!object().parent())
    world().keepAcrossLoads(object());
  else
    Log::warning("MusicManager '" + object().name() + "': not a root object, so it ends with its scene");
  AudioSource* source = object().getComponent<AudioSource>();
  sound = source;
  if (!source) {
    Log::error("MusicManager '" + object().name() + "': Require a AudioSource component");
    return;
  }
  // Taken before playTrack can replace the clip, as playDefaultTrack needs the original one.
  defaultTrack = source->clip;
  source->loop = true;
  volume = source->volume;
  source->setEnabled(SettingsStore::global().getInt(CONFIG_KEY, 1) == 1);
  if (source->playOnShow && !source->isPlaying()) source->play();
}

void MusicManager::onDestroy() {
  // A duplicate that destroyed itself in onCreate also ends here and must not clear the real
  // player.
  if (instance == this) instance = nullptr;
}

void MusicManager::Play(float fadeDuration) {
  AudioSource* source = sound.get();
  if (!source || source->isPlaying()) return;
  if (fadeDuration != 0)
    startRoutine(fadePlay(fadeDuration), "fadePlay");
  else
    source->play();
}

void MusicManager::Stop(float fadeDuration) {
  AudioSource* source = sound.get();
  if (!source || !source->isPlaying()) return;
  if (fadeDuration != 0)
    startRoutine(fadeStop(fadeDuration), "fadeStop");
  else
    source->stop();
}

void MusicManager::setVolume(float newVolume) {
  volume = newVolume;
  if (AudioSource* source = sound.get()) source->volume = newVolume;
}

void MusicManager::playDefaultTrack(float fadeDuration) {
  if (AudioSource* source = sound.get()) source->clip = defaultTrack;
  Play(fadeDuration);
}

void MusicManager::playTrack(int index, float fadeDuration) {
  if (index < 0 || index >= static_cast<int>(tracks.size())) {
    playDefaultTrack(fadeDuration);
    return;
  }
  // Changing the clip ends the old one; otherwise Play would return early because the source is
  // still playing.
  if (AudioSource* source = sound.get()) source->clip = tracks[static_cast<std::size_t>(index)];
  Play(fadeDuration);
}

// With 3 tracks the total is 4: indexes 0 to 2 pick tracks, and index 3 falls through to the
// default in playTrack.
int MusicManager::totalTracks() const { return static_cast<int>(tracks.size()) + 1; }

void MusicManager::mute(bool active) {
  if (AudioSource* source = sound.get()) source->mute = active;
}

void MusicManager::enabled(bool isEnabled) {
  // Stored before the source is checked, so the choice is kept even without one.
  SettingsStore::global().setInt(CONFIG_KEY, isEnabled ? 1 : 0);
  AudioSource* source = sound.get();
  if (!source) return;
  source->setEnabled(isEnabled);
  if (isEnabled && !source->isPlaying()) source->play();
}

bool MusicManager::isEnabled() const {
  AudioSource* source = sound.get();
  return source && source->enabled();
}

Routine MusicManager::fadePlay(float d) {
  AudioSource* source = sound.get();
  if (!source) co_return;
  float t = 0;
  const float target = source->volume;
  source->play();
  while (t < d) {
    t += world().time().deltaTime;
    // The source may disappear between frames, so it is fetched again after each wait.
    if (!(source = sound.get())) co_return;
    // With target 0.8 and d = 2, the volume at t = 0.5 is 0.8 * 0.5 / 2 = 0.2; min keeps a long
    // last frame from overshooting.
    source->volume = target * std::min(t, d) / d;
    co_await nextFrame();
  }
  // Uses the field, not target, so a setVolume made during the fade holds at the end.
  if ((source = sound.get())) source->volume = volume;
}

Routine MusicManager::fadeStop(float d) {
  AudioSource* source = sound.get();
  if (!source) co_return;
  float t = 0;
  const float start = source->volume;
  while (t < d) {
    t += world().time().deltaTime;
    if (!(source = sound.get())) co_return;
    source->volume = start - start * std::min(t, d) / d;
    co_await nextFrame();
  }
  if (!(source = sound.get())) co_return;
  // Stopped before the volume is restored, or the music would jump back to full level for a
  // moment.
  source->stop();
  source->volume = volume;
}

}  // namespace vb::Model
