#pragma once
// A sound source on an object: plays its clip (a new play cuts the previous one),
// overlapping one-shots, with volume, pitch, loop and mute. Hiding the object or
// disabling the source stops it, and a disabled source stays silent. Needs an
// AudioSystem in the world; without one nothing plays.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace vb {

class AudioSystem;

class AudioSource : public Component {
  VB_COMPONENT(AudioSource, Component)
 public:
  // The clip play() starts. Changing it stops the clip that is playing.
  AudioClipRef clip;
  // Loudness, 0..1; values outside play as the nearest end. Follows while playing.
  float volume = 1;
  // Speed and pitch factor (2 = an octave up, twice as fast), 0..16. Follows while playing.
  float pitch = 1;
  // The clip starts over when it ends, until stopped. One-shots never loop.
  bool loop = false;
  // Silences the source without stopping it; play positions go on.
  bool mute = false;
  // Plays the clip each time the source becomes enabled on an active object (shown).
  bool playOnShow = false;

  ~AudioSource() override;

  // Plays the clip from its start, cutting what the clip was playing. Does nothing
  // while the source is disabled or its object hidden, or without a clip.
  void play();
  // Plays a clip once over whatever the source plays, at volume x volumeScale.
  void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void stop();
  // True while the clip or a one-shot plays.
  bool isPlaying() const;
  // Seconds into the playing clip (0 when it is not playing).
  float timeSeconds() const;
  // Moves the playing clip to this many seconds from its start.
  void setTimeSeconds(float seconds);
  // Length of the clip in seconds, 0 without one.
  float clipLength() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioSystem* audio() const;

  mutable AudioSystem* system_ = nullptr;
};

}  // namespace vb
