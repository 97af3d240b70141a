/*
 * Advances animations on numbered tracks and poses a skeleton from them. Setting, queueing and
 * clearing only edit the tracks; update moves the clocks, hands over to queued entries and appends
 * completions, and apply writes the pose. A playing entry that is replaced or cleared puts its
 * animation in resets_, and the next apply restores setup values from that list before it poses,
 * so several updates may run between two applies. Entries hold plain pointers to animations, which
 * have to outlive them.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace vb {

namespace {

// Frame times add up in steps like 1/60 s; a cycle end this close counts as reached.
constexpr double kTimeSlack = 1e-5;
// A huge step reports at most this many cycles.
constexpr double kMaxCyclesPerStep = 1000;

double duration(const TrackEntry& e) { return e.animation->duration; }

// When a new entry queued behind `last` starts, in seconds after `last` began.
double endOf(const TrackEntry& last) {
  double d = duration(last);
  if (d <= 0) return last.time;
  if (!last.loop) return d;
  // The end of the cycle now running: with d = 2 and 3 s played it is 2 * (1 + 1) = 4. At exactly
  // 2 s the second cycle has begun, so the answer is 4 as well.
  return d * (1 + std::floor((last.time + kTimeSlack) / d));
}

}  // namespace

const std::string& TrackEntry::name() const { return animation->name; }

bool TrackEntry::finished() const { return !loop && time + kTimeSlack >= animation->duration; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::track(int index) {
  index = std::max(index, 0);
  if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
  return tracks_[index];
}

void AnimationState::retire(const TrackEntry& entry) {
  if (std::find(resets_.begin(), resets_.end(), entry.animation) == resets_.end()) resets_.push_back(entry.animation);
}

const TrackEntry& AnimationState::setAnimation(int index, const Animation& animation, bool loop) {
  Track& t = track(index);
  if (t.current) retire(*t.current);
  t.queue.clear();
  t.current = TrackEntry{&animation, loop, 0, 0, nextSerial_++, false};
  ++t.changes;
  return *t.current;
}

const TrackEntry& AnimationState::addAnimation(int index, const Animation& animation, bool loop, float delay) {
  Track& t = track(index);
  if (!t.current) return setAnimation(index, animation, loop);
  const TrackEntry& last = t.queue.empty() ? *t.current : t.queue.back();
  // startAt is on the clock of the entry before: behind a one-shot of 2 s, a delay of 0.5 gives
  // 2.5. A negative delay counts as 0.
  t.queue.push_back(TrackEntry{&animation, loop, 0, endOf(last) + std::max(delay, 0.0f), nextSerial_++, false});
  return t.queue.back();
}

void AnimationState::clearTrack(int index) {
  if (index < 0 || index >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[index];
  if (t.current) retire(*t.current);
  t.current.reset();
  t.queue.clear();
  ++t.changes;
}

void AnimationState::clearTracks() {
  for (int i = 0; i < trackCount(); ++i) clearTrack(i);
}

const TrackEntry* AnimationState::current(int index) const {
  if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
  const auto& c = tracks_[index].current;
  return c ? &*c : nullptr;
}

std::uint64_t AnimationState::changeCount(int index) const {
  return index >= 0 && index < static_cast<int>(tracks_.size()) ? tracks_[index].changes : 0;
}

void AnimationState::complete(TrackEntry& e, int index, double from, double to, std::vector<Completion>& completed) {
  double d = duration(e);
  int count = 0;
  if (d <= 0) {
    count = e.completedOnce ? 0 : 1;
  } else if (e.loop) {
    // Counts the cycle ends passed: for d = 1, going from 0.5 to 2.5 gives 2 - 0 = 2. The slack is
    // in both terms, so an end counted slightly early is not counted again by the next step.
    double cycles = std::floor((to + kTimeSlack) / d) - std::floor((from + kTimeSlack) / d);
    count = static_cast<int>(std::min(std::max(cycles, 0.0), kMaxCyclesPerStep));
  } else {
    count = from + kTimeSlack < d && to + kTimeSlack >= d ? 1 : 0;
  }
  if (count > 0) e.completedOnce = true;
  for (int i = 0; i < count; ++i) completed.push_back({index, e.animation->name, e.serial});
}

void AnimationState::update(float dt, std::vector<Completion>& completed) {
  double step = std::max(0.0f, dt);
  for (int index = 0; index < trackCount(); ++index) {
    Track& t = tracks_[index];
    if (!t.current) continue;
    double remaining = step;
    while (true) {
      TrackEntry& e = *t.current;
      double from = e.time, to = e.time + remaining;
      double startNext = t.queue.empty() ? std::numeric_limits<double>::infinity() : t.queue.front().startAt;
      // With 1.8 s played, 0.5 s to go and a next start at 2.0, the current entry is completed up
      // to 2.0 and the next gets 0.3 s. Each handover uses up a queued entry and an empty queue
      // gives infinity, so the loop ends.
      if (to + kTimeSlack < startNext) {
        complete(e, index, from, to, completed);
        e.time = to;
        break;
      }
      // The queued entry begins inside this step: finish the current one up to
      // that moment and give the rest of the step to the next.
      double stop = std::max(startNext, from);
      complete(e, index, from, stop, completed);
      remaining = std::max(0.0, to - stop);
      // Has to come before the move, after which e refers to the new entry.
      retire(e);
      t.current = std::move(t.queue.front());
      t.queue.pop_front();
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  // Resets go first so that an animation still playing on some track writes its keys again
  // afterwards.
  for (const Animation* a : resets_) a->resetKeyed(skeleton);
  resets_.clear();
  for (const Track& t : tracks_) {
    if (!t.current) continue;
    const TrackEntry& e = *t.current;
    double d = duration(e);
    double time = d <= 0 ? 0 : e.loop ? std::fmod(e.time, d) : e.finished() ? d : e.time;
    e.animation->apply(skeleton, static_cast<float>(time));
  }
}

}  // namespace vb
