#pragma once
// The one background-music player of the run: a looping track on its object's
// audio source, chosen by catalogue index, with fades, mute and a stored on/off
// switch. It survives scene loads; a later player destroys its own object.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/sched/routine.h"

namespace vb {
class AudioSource;
}  // namespace vb

namespace vb::Model {

class MusicManager : public Component {
  VB_COMPONENT(MusicManager, Component)
 public:
  // Settings key of the user's switch: 1 music on, 0 off; 1 when missing.
  static constexpr const char* CONFIG_KEY = "music_model_config";

  // The numbered tracks (scene data).
  std::vector<AudioClipRef> tracks;

  // The single player; the first one of the run (none once it is gone).
  static Handle<MusicManager> instance;
  // The clip the source held when the player was created (may be none).
  AudioClipRef defaultTrack;
  // The audio source of the player's own object.
  Handle<AudioSource> sound;
  // Volume (0..1) the source returns to after every fade; set by setVolume.
  float volume = 1;

  // Plays unless already playing: at once, or fading in over fadeDuration seconds.
  void Play(float fadeDuration);
  // Stops if playing: at once, or fading out over fadeDuration seconds.
  void Stop(float fadeDuration);
  // Sets the source's volume (0..1) and the volume fades return to.
  void setVolume(float newVolume);
  // Puts the default track on the source and plays it.
  void playDefaultTrack(float fadeDuration);
  // Puts tracks[index] on the source (ending the old clip) and plays it; the default
  // track for an index outside the tracks.
  void playTrack(int index, float fadeDuration);
  // The number of tracks plus one for the default track.
  int totalTracks() const;
  // Silences the source without stopping it.
  void mute(bool active);
  // Stores the user's switch, enables or disables the source, and plays at once when enabling.
  void enabled(bool isEnabled);
  using Component::enabled;
  // Whether the source is enabled (music switched on).
  bool isEnabled() const;

  // Starts playback and raises the volume from 0 to `volume` over d seconds, frame by frame.
  virtual Routine fadePlay(float d);
  // Lowers the volume to 0 over d seconds, then stops and puts `volume` back.
  virtual Routine fadeStop(float d);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace vb::Model
