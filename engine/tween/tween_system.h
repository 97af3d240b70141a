#pragma once
// Runs the tweens of one world: every frame, at the animation step (after routines
// and delayed calls, before late updates), each playing tween advances by the
// frame's time, in the order the tweens were made, so when two tweens change one
// value the one made later wins. Tweens made while the step runs (in a callback)
// start advancing the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace vb {

namespace detail {
class TweenNode;
}

class TweenSystem : public System {
 public:
  void onAnimate(World& world) override;

  // Advances every playing tween by dt seconds (onAnimate passes the frame's time).
  void update(float dt);
  // Tweens and sequences that are neither killed nor inside a sequence.
  std::size_t activeCount() const;

  // The world's tween system; adds one when the world has none yet (the app adds it
  // at start, so this only happens in tests and tools).
  static TweenSystem& of(World& world);

  // Takes a new tween into the frame order.
  void add(std::shared_ptr<detail::TweenNode> node);
  // Calls fn for every active top-level tween that matches; returns how many matched.
  // Runs on a snapshot, so fn may make or kill tweens.
  int forEach(const std::function<bool(const detail::TweenNode&)>& match,
              const std::function<void(detail::TweenNode&)>& fn);

 private:
  void step(detail::TweenNode& node, float dt);

  std::vector<std::shared_ptr<detail::TweenNode>> live_;  // in the order made
};

}  // namespace vb
