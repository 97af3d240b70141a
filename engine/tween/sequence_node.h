#pragma once
// A timeline of tweens and callbacks that plays as one tween.
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace vb::detail {

class SequenceNode final : public TweenNode {
 public:
  SequenceNode();
  ~SequenceNode() override;

  // Places a tween at `at` seconds on the timeline; the timeline grows to hold it.
  void place(std::shared_ptr<TweenNode> node, double at);
  // Start of the item placed last (where a join goes).
  double lastPlacedAt() const { return lastPlacedAt_; }
  // End of the timeline so far (where an append goes).
  double end() const { return end_; }
  // Lengthens the timeline by `seconds` of nothing.
  void extend(double seconds);

  bool targetAlive() const override;
  bool touches(const void* key) const override;
  void kill() override;

 protected:
  void applyLoop(int loop, double localTime) override;
  void showStart() override;

 private:
  struct Item {
    std::shared_ptr<TweenNode> node;
    double at = 0;
  };
  // Brings every item to timeline position p, forwards with callbacks or backwards without.
  void moveTo(double p);

  std::vector<Item> items_;  // by start time, ties in the order placed
  double lastPlacedAt_ = 0;
  double end_ = 0;
  double position_ = 0;  // timeline position last shown
  int shownLoop_ = 0;
};

// A point on a timeline that calls a function when play passes it.
class CallbackNode final : public TweenNode {
 public:
  bool targetAlive() const override { return true; }
  bool touches(const void*) const override { return false; }
};

}  // namespace vb::detail
