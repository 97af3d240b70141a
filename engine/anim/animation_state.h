#pragma once
// Tracks of animations applied to a skeleton. Each track plays one entry at a
// time and may queue more; higher tracks are applied after lower ones and win
// where both key the same value. Switching entries puts what the old animation
// keyed back to the setup pose first, so nothing of it lingers.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb {

class Animation;
class Skeleton;
class SkeletonData;

// One animation played on a track.
struct TrackEntry {
  // What plays (owned by the skeleton data).
  const Animation* animation = nullptr;
  // Whether it starts over at the end of each cycle.
  bool loop = false;
  // Seconds played so far (after time scaling).
  double time = 0;
  // For a queued entry: the time of the entry before it at which this one starts.
  double startAt = 0;
  // Tells entries apart, also two entries of the same animation.
  std::uint64_t serial = 0;
  // Set once a completion was reported (a zero-length animation reports once).
  bool completedOnce = false;

  // The animation's name.
  const std::string& name() const;
  // True when a one-shot entry has played to its end.
  bool finished() const;
};

// A finished cycle of a looping entry, or the end of a one-shot entry.
struct Completion {
  // The track it played on.
  int track = 0;
  // The animation's name.
  std::string animation;
  // The entry's serial.
  std::uint64_t serial = 0;
};

class AnimationState {
 public:
  // Keeps the data (and so its animations) alive.
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Plays `animation` on a track now, dropping what the track played or queued.
  const TrackEntry& setAnimation(int track, const Animation& animation, bool loop);
  // Queues `animation` to start `delay` seconds after the last entry of the track
  // ends (the end of its current cycle when it loops); on an empty track it starts now.
  const TrackEntry& addAnimation(int track, const Animation& animation, bool loop, float delay = 0);
  // Stops a track (or all): what they keyed goes back to the setup pose at the next apply.
  void clearTrack(int track);
  void clearTracks();

  // The entry playing on a track, or null.
  const TrackEntry* current(int track) const;
  // Tracks used so far (the highest index set, plus one).
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  // Counts set and clear calls on a track; lets a caller see that a listener replaced the entry.
  std::uint64_t changeCount(int track) const;

  // Advances every track by dt seconds, starting queued entries when their
  // time comes. Appends what completed, in order.
  void update(float dt, std::vector<Completion>& completed);
  // Poses the skeleton: pending resets first, then the tracks in order.
  void apply(Skeleton& skeleton);

 private:
  struct Track {
    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queue;
    std::uint64_t changes = 0;
  };
  Track& track(int index);
  void retire(const TrackEntry& entry);
  void complete(TrackEntry& entry, int track, double from, double to, std::vector<Completion>& completed);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<const Animation*> resets_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace vb
