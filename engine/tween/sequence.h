#pragma once
// Sequences: tweens and callbacks on one timeline that plays, loops, pauses and
// completes as one tween.
//
//   Sequence::create()
//       .append(Tween::scaleTo(t, 1.2f, 0.2f))
//       .append(Tween::scaleTo(t, 1.0f, 0.3f))
//       .join(Tween::moveBy(t, {0, 1, 0}, 0.3f))
//       .appendCallback([&] { done = true; })
//       .onComplete([&] { ... });
//
// Set a tween's own options (ease, delay, loops) before putting it in; an endless
// tween plays one loop in a sequence. Tweens inside a sequence are driven by it and
// cannot be paused or killed on their own. A sequence plays with a linear ease
// unless set, takes nothing more once it has started, and is killed as a whole when one of its targets is destroyed
// or killed with Tween::killTweensOf. Incremental loops play as restart loops.
#include <functional>

#include "engine/tween/tween.h"

namespace vb {

class World;

class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  // An empty sequence in the current world (or in `world`).
  static Sequence create();
  static Sequence create(World& world);

  // Plays `tween` after everything so far.
  Sequence& append(const TweenHandle& tween);
  // Plays `tween` together with the item put in last (at its start).
  Sequence& join(const TweenHandle& tween);
  // Plays `tween` at `seconds` from the start of the timeline.
  Sequence& insert(float seconds, const TweenHandle& tween);
  // Waits `seconds` after everything so far.
  Sequence& appendInterval(float seconds);
  // Calls `callback` when play reaches the end of everything so far.
  Sequence& appendCallback(std::function<void()> callback);

 private:
  Sequence& place(const TweenHandle& tween, double at, const char* how);
};

}  // namespace vb
