/*
 * Builds a timeline of tweens, gaps and callbacks on the SequenceNode behind the handle. append,
 * join, insert and appendCallback only choose a start time; they all go through place, which
 * decides whether the tween may enter and passes it to the node. appendInterval skips that step,
 * as it only lengthens the timeline. On an empty handle each of these does nothing and still
 * returns the sequence, so a chain keeps working when there was no world.
 */
#include "engine/tween/sequence.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/sequence_node.h"
#include "engine/tween/tween_system.h"

namespace vb {

namespace {

// An unchecked cast: it holds because create puts a SequenceNode in node_. Callers test node_ for
// null before using the result.
detail::SequenceNode* asSequence(const std::shared_ptr<detail::TweenNode>& node) {
  return static_cast<detail::SequenceNode*>(node.get());
}

}  // namespace

Sequence Sequence::create() {
  World* world = World::currentOrNull();
  if (!world) {
    Log::warning("sequence: there is no world; not started");
    return Sequence();
  }
  return create(*world);
}

Sequence Sequence::create(World& world) {
  Sequence s;
  s.node_ = std::make_shared<detail::SequenceNode>();
  // The node is registered while still empty, so its items must be put in before it first plays.
  TweenSystem::of(world).add(s.node_);
  return s;
}

Sequence& Sequence::place(const TweenHandle& tween, double at, const char* how) {
  if (!node_ || node_->killed) return *this;
  if (node_->started || node_->time > 0) {
    Log::warning(std::string("sequence: ") + how + " after the sequence started; ignored");
    return *this;
  }
  const auto& child = tween.node_;
  if (!child) return *this;  // a refused tween leaves a gap-free timeline
  // A node has one parent and one clock, so it can sit in only one timeline, and a sequence cannot
  // contain itself.
  if (child == node_ || child->parent || child->started || child->time > 0 || child->killed) {
    Log::warning(std::string("sequence: ") + how +
                 " of a tween that already plays, sits in a sequence or was killed; ignored");
    return *this;
  }
  // An endless child would have no finite end, and nothing could be appended after it.
  if (child->loops < 0) {
    Log::warning(std::string("sequence: ") + how + " of an endless tween; it plays one loop");
    child->loops = 1;
  }
  asSequence(node_)->place(child, at);
  return *this;
}

Sequence& Sequence::append(const TweenHandle& tween) {
  if (!node_) return *this;
  return place(tween, asSequence(node_)->end(), "append");
}

Sequence& Sequence::join(const TweenHandle& tween) {
  if (!node_) return *this;
  // Example: after appending a 1 s and then a 2 s tween, a join starts at 1 s, beside the second.
  return place(tween, asSequence(node_)->lastPlacedAt(), "join");
}

Sequence& Sequence::insert(float seconds, const TweenHandle& tween) {
  if (!node_) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::warning("sequence: insert at " + std::to_string(seconds) + " s is not valid, using 0");
    seconds = 0;
  }
  return place(tween, seconds, "insert");
}

Sequence& Sequence::appendInterval(float seconds) {
  if (!node_ || node_->started) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::warning("sequence: interval of " + std::to_string(seconds) + " s is not valid, using 0");
    return *this;
  }
  asSequence(node_)->extend(seconds);
  return *this;
}

// A callback is a node without a target whose onComplete is the function, so the timeline treats
// it like a tween. It is not added to TweenSystem here; the sequence drives it.
Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (!node_) return *this;
  auto point = std::make_shared<detail::CallbackNode>();
  point->onComplete = std::move(callback);
  TweenHandle handle(point);
  return place(handle, asSequence(node_)->end(), "callback");
}

}  // namespace vb
