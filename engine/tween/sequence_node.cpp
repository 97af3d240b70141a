/*
 * Plays a list of child tweens as one tween by keeping a position on their shared timeline.
 * applyLoop turns the loop and its local time into an eased position, and moveTo brings the
 * children there: forwards with advance, backwards with seek. Items stay sorted by start time,
 * which lets the forward walk stop early and fixes the order in which children write a shared
 * property. Building has to come first, since place and extend also set the duration that
 * applyLoop scales by.
 */
#include "engine/tween/sequence_node.h"

#include <algorithm>

namespace vb::detail {

SequenceNode::SequenceNode() { ease = Ease::Linear; }

SequenceNode::~SequenceNode() {
  // A handle can keep a child alive longer than the sequence, so its raw parent pointer must not
  // be left dangling.
  for (Item& item : items_) item.node->parent = nullptr;
}

void SequenceNode::place(std::shared_ptr<TweenNode> node, double at) {
  node->parent = this;
  // The end only grows: an item at 1 s lasting 2 s in a 5 s timeline leaves the end at 5.
  end_ = std::max(end_, at + node->totalDuration());
  lastPlacedAt_ = at;
  // upper_bound puts a new item behind those with the same start, so ties play in the order
  // placed.
  auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double t, const Item& i) { return t < i.at; });
  items_.insert(pos, Item{std::move(node), at});
  duration = static_cast<float>(end_);
}

void SequenceNode::extend(double seconds) {
  end_ += seconds;
  // Makes a join after a gap start where the gap ends: a 2 s tween and a 1 s interval put it at 3
  // s.
  lastPlacedAt_ = end_;
  duration = static_cast<float>(end_);
}

bool SequenceNode::targetAlive() const {
  for (const Item& item : items_)
    if (!item.node->targetAlive()) return false;
  return true;
}

bool SequenceNode::touches(const void* key) const {
  for (const Item& item : items_)
    if (item.node->touches(key)) return true;
  return false;
}

void SequenceNode::kill() {
  if (killed) return;
  TweenNode::kill();
  for (Item& item : items_) item.node->kill();
}

void SequenceNode::applyLoop(int loop, double localTime) {
  // With an ease that swings back, p can drop within a loop; moveTo then plays that stretch
  // backwards.
  const double p = static_cast<double>(easedAt(loop, localTime)) * duration;
  if (loop != shownLoop_) {
    shownLoop_ = loop;
    // A restarting timeline goes back to its start before playing the new loop; a yoyo
    // timeline simply turns round.
    if (loopType != LoopType::Yoyo) showStart();
  }
  moveTo(p);
}

void SequenceNode::showStart() {
  // Latest first, so the earliest start value of a shared property is the one left.
  for (std::size_t i = items_.size(); i-- > 0;)
    if (items_[i].node->started || items_[i].node->time > 0) items_[i].node->seek(0);
  // With the position at 0, the moveTo that follows runs forwards and plays the new loop's
  // callbacks.
  position_ = 0;
}

void SequenceNode::moveTo(double p) {
  // The tolerance keeps a tiny rounding step backwards from being taken for reversed play.
  if (p + kTweenTimeEpsilon >= position_) {
    const unsigned before = epoch;
    position_ = p;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.at > p + kTweenTimeEpsilon) break;
      if (item.node->complete) continue;
      if (!item.node->targetAlive()) {
        kill();  // a target went away in the middle of the timeline
        return;
      }
      item.node->advance(p - item.at);
      // A callback run by advance can restart or kill this sequence. p is then out of date, so the
      // remaining items must not be moved to it.
      if (epoch != before || killed) return;
    }
    return;
  }
  position_ = p;
  for (std::size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.node->started && item.node->time <= 0) continue;
    // Items that start after p go back to their own beginning: one at 2 s with p = 1.5 gets 0, not
    // -0.5.
    const double local = std::max(0.0, p - item.at);
    if (local < item.node->time || item.node->complete) item.node->seek(local);
  }
}

}  // namespace vb::detail
