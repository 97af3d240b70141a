#pragma once
// Stand-in for a video player: no video is decoded. A clip is either a folder of
// numbered frame images under the asset folder, played at frameRate, or a timed
// clip of `duration` seconds with no pictures. Preparing finishes at the next
// update; playing advances with game time while the object is active; the end
// raises endReached once (every pass when looping).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"

namespace vb {

class VideoPlayer : public Component {
  VB_COMPONENT(VideoPlayer, Component)
 public:
  // Folder of frame images relative to the asset folder ("videos/intro"); empty for a timed clip.
  std::string clip;
  // Length of a timed clip in seconds (also used when the folder holds no frames).
  float duration = 0;
  // Frames per second of an image sequence.
  float frameRate = 25;
  // Starts again at the end instead of stopping.
  bool loop = false;
  // Prepares and plays when the component starts.
  bool playOnStart = false;

  // Raised when playback reaches the end of the clip.
  Event<VideoPlayer&> endReached;

  // Asks for the clip to be made ready; isPrepared() turns true at the next update.
  void prepare();
  bool isPrepared() const { return state_ == State::Prepared; }
  // Plays from where it stands (from the start after the end); prepares first if needed.
  void play();
  // Holds the position.
  void pause();
  // Back to the start, not playing.
  void stop();
  bool isPlaying() const { return playing_; }

  // Seconds played so far.
  double time() const { return time_; }
  // Length of the prepared clip in seconds.
  double length() const { return length_; }
  // Frames of the image sequence (0 for a timed clip).
  int frameCount() const { return static_cast<int>(frames_.size()); }
  // Index of the frame to show now (0 before playing).
  int frame() const;
  // Full path of the image to show now; empty for a timed clip.
  std::string framePath() const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  enum class State { Idle, Preparing, Prepared };
  void finishPreparing();

  State state_ = State::Idle;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  double time_ = 0;
  double length_ = 0;
  std::vector<std::string> frames_;
};

}  // namespace vb
