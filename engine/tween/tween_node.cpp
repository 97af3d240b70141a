/*
 * Turns a play time into a loop number and a place inside that loop, then shows the eased value
 * there. advance() is the forward path: it calls begin() once the delay is over, ends each loop it
 * passes and fires the callbacks, while seek() lands directly on a time in silence. Both keep
 * time, loopsDone and complete in step. rewind() and kill() bump epoch, which tells an advance()
 * still on the stack to leave the tween alone.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>

namespace vb::detail {

double TweenNode::totalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

float TweenNode::easedAt(int loop, double localTime) const {
  double u = duration > 0 ? localTime / duration : 1.0;
  // Reversed before easing, so the return leg retraces the same curve: a quarter of the way into
  // loop 1, u is 0.75.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1 - u;
  return evaluateEase(ease, static_cast<float>(u), overshoot, period);
}

void TweenNode::applyLoop(int loop, double localTime) {
  applyEased(easedAt(loop, localTime), loopType == LoopType::Incremental ? loop : 0);
}

bool TweenNode::fire(const std::function<void()>& fn, unsigned epochBefore) {
  if (fn) {
    auto call = fn;  // the callback may replace itself
    call();
  }
  return epoch == epochBefore && !killed;
}

void TweenNode::advance(double t) {
  if (killed || complete) return;
  const unsigned before = epoch;
  const double total = totalDuration();
  t = std::clamp(t, 0.0, total);
  if (t + kTweenTimeEpsilon < delay) {
    time = t;
    return;
  }
  if (!started) {
    started = true;
    begin();
  }
  // One long step may end several loops: with no delay, duration 0.5 and three loops, t = 1.2 ends
  // loops 0 and 1, then shows loop 2 at 0.2 s.
  for (;;) {
    const double run = std::max(0.0, t - delay);
    const int loop = loopsDone;
    const double loopEnd = static_cast<double>(loop + 1) * duration;
    if (duration > 0 && run + kTweenTimeEpsilon < loopEnd) {
      time = t;
      applyLoop(loop, std::max(0.0, run - static_cast<double>(loop) * duration));
      return;
    }
    applyLoop(loop, duration);
    // Showing a value can run a caller's setter, which may have killed or restarted this tween.
    if (epoch != before || killed) return;
    ++loopsDone;
    time = delay + static_cast<double>(loopsDone) * duration;
    if (loops >= 0 && loopsDone >= loops) {
      complete = true;
      time = total;
      if (!fire(onStepComplete, before)) return;
      fire(onComplete, before);
      return;
    }
    if (!fire(onStepComplete, before)) return;
    if (duration <= 0 && loops < 0) return;  // an endless tween of no length loops once per step
  }
}

void TweenNode::seek(double t) {
  const double total = totalDuration();
  t = std::clamp(t, 0.0, total);
  time = t;
  complete = false;
  // Before the change begins; a change of no length counts as not yet made at its start.
  if (t + kTweenTimeEpsilon < delay || (duration <= 0 && t <= delay + kTweenTimeEpsilon)) {
    loopsDone = 0;
    if (started) showStart();
    return;
  }
  if (!started) {
    started = true;
    begin();
  }
  const double run = std::max(0.0, t - delay);
  // A time a rounding error short of a boundary counts as the next loop, so local can fall
  // slightly below zero and is clamped before use.
  int loop = duration > 0 ? static_cast<int>(std::floor(run / duration + kTweenTimeEpsilon)) : std::max(loops, 0);
  double local = run - static_cast<double>(loop) * duration;
  if (loops >= 0 && loop >= loops) {
    loopsDone = loops;
    complete = true;
    applyLoop(loops - 1, duration);
    return;
  }
  loopsDone = loop;
  applyLoop(loop, std::max(0.0, local));
}

void TweenNode::finish() {
  if (killed || complete) return;
  if (loops >= 0) {
    advance(totalDuration());
    return;
  }
  const unsigned before = epoch;
  advance(delay + static_cast<double>(loopsDone + 1) * duration);
  if (epoch != before || killed) return;
  // advance() has usually gone on to show the start of the next loop, so the end of the finished
  // one is shown again.
  applyLoop(std::max(0, loopsDone - 1), duration);
  complete = true;
  fire(onComplete, before);
}

void TweenNode::rewind(bool includeDelay) {
  if (killed) return;
  ++epoch;
  complete = false;
  loopsDone = 0;
  time = includeDelay ? 0.0 : static_cast<double>(delay);
  if (started) showStart();
}

void TweenNode::kill() {
  if (killed) return;
  killed = true;
  playing = false;
  ++epoch;
}

}  // namespace vb::detail
