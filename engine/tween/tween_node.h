#pragma once
// The timing core shared by value tweens and sequences: delay, loops, ease and the
// callbacks. Game code holds a Tween or Sequence handle instead (engine/tween/tween.h).
#include <functional>
#include <limits>
#include <string>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace vb::detail {

class SequenceNode;

// Time differences below this count as reached (frame times add up with rounding).
inline constexpr double kTweenTimeEpsilon = 1e-5;

class TweenNode {
 public:
  TweenNode() = default;
  virtual ~TweenNode() = default;
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  // Seconds of one loop.
  float duration = 0;
  // Seconds between the start of play and the start of the change.
  float delay = 0;
  // Loops (each a leg of `duration`), kInfiniteLoops for ever.
  int loops = 1;
  // How each loop after the first begins.
  LoopType loopType = LoopType::Restart;
  // The easing curve of each loop.
  Ease ease = Ease::Default;
  // Ease parameters; NaN picks the ease's default (see engine/tween/ease.h).
  float overshoot = std::numeric_limits<float>::quiet_NaN();
  float period = std::numeric_limits<float>::quiet_NaN();
  // The end value is added to the start value.
  bool relative = false;
  // Dropped from its system once complete; off keeps it for a restart.
  bool autoKill = true;
  // Name the ...ById functions find it by; empty for none.
  std::string id;
  // Called once, when the last loop ends or on complete().
  std::function<void()> onComplete;
  // After every loop, the last one included.
  std::function<void()> onStepComplete;

  // Run-time state.
  SequenceNode* parent = nullptr;  // the sequence that drives this one, if any
  bool playing = true;             // false while paused
  bool started = false;            // the delay is over and the start values were read
  bool complete = false;           // the last loop ended
  bool killed = false;             // stopped for good
  double time = 0;                 // seconds since the start of play, delay included
  int loopsDone = 0;               // loops finished
  // Bumped by restart, kill and complete, so a step stops when a callback changed the tween.
  unsigned epoch = 0;

  // Seconds from the start of play to the end, delay included; infinity for endless loops.
  double totalDuration() const;
  // Moves forward to time t (delay included), firing callbacks on the way.
  void advance(double t);
  // Moves to time t, forwards or backwards, without callbacks.
  void seek(double t);
  // Runs to the end (of the current loop for endless ones) and fires on-complete.
  void finish();
  // Back to the start of play (or just after the delay), showing the start values if read.
  void rewind(bool includeDelay);
  // Stops for good, without callbacks; the value stays where it is.
  virtual void kill();

  virtual bool targetAlive() const = 0;
  // True when this tween, or one inside it, changes the target with this key.
  virtual bool touches(const void* key) const = 0;

 protected:
  // Reads the start values; runs once, when the delay is over.
  virtual void begin() {}
  // Shows the state `localTime` seconds into loop `loop`.
  virtual void applyLoop(int loop, double localTime);
  // Shows the start values (a sequence rewinds what it holds).
  virtual void showStart() { applyEased(0, 0); }
  // Shows the value at eased fraction e of the way through loop `loop`.
  virtual void applyEased(float /*e*/, int /*loop*/) {}
  // Eased fraction of loop `loop` at `localTime` (yoyo legs run backwards).
  float easedAt(int loop, double localTime) const;
  // Calls fn if set; false when the tween was restarted, completed or killed meanwhile.
  bool fire(const std::function<void()>& fn, unsigned epochBefore);
};

}  // namespace vb::detail
