/*
 * Creates tweens, controls them through handles, and acts on many at once. adopt checks the
 * target, world and duration, then registers the node with the world's TweenSystem and returns a
 * handle sharing it. Setters write straight to that node, while pause, play, restart, complete and
 * kill first ask controllable, which turns away killed nodes and those driven by a sequence. The
 * bulk calls hand TweenSystem::forEach a test and an action, and return its count.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace vb {

namespace {

std::string describe(const TweenTarget& target, const char* what) {
  std::string s = std::string("tween (") + what + ")";
  if (target.owner) s += " of '" + target.owner->name() + "'";
  return s;
}

// The target's own world comes first; the current world is only the fallback.
World* worldOf(const TweenTarget& target) { return target.world ? target.world : World::currentOrNull(); }

int forEachById(const std::string& id, const std::function<void(detail::TweenNode&)>& fn) {
  World* world = World::currentOrNull();
  // An empty id is refused because it would match the tweens that carry no id.
  if (!world || id.empty()) return 0;
  return TweenSystem::of(*world).forEach([&](const detail::TweenNode& n) { return n.id == id; }, fn);
}

// finish comes first so that it works on a node that is not yet killed.
void killNode(detail::TweenNode& node, bool complete) {
  if (complete) node.finish();
  node.kill();
}

}  // namespace

// --- handle ----------------------------------------------------------------------

bool TweenHandle::isActive() const { return node_ && !node_->killed && node_->targetAlive(); }
// A completed tween that was not killed can still be active, so completion is tested separately.
bool TweenHandle::isPlaying() const { return isActive() && node_->playing && !node_->complete; }
bool TweenHandle::isComplete() const { return node_ && node_->complete; }
float TweenHandle::elapsed() const { return node_ ? static_cast<float>(node_->time) : 0.0f; }
int TweenHandle::completedLoops() const { return node_ ? node_->loopsDone : 0; }
float TweenHandle::totalDuration() const { return node_ ? static_cast<float>(node_->totalDuration()) : 0.0f; }

// Killed and empty handles are refused quietly; only a tween inside a sequence gives a warning,
// since there the caller has to use another handle.
bool TweenHandle::controllable(const char* what) const {
  if (!node_ || node_->killed) return false;
  if (node_->parent) {
    Log::warning(std::string("tween: ") + what + " ignored on a tween inside a sequence; control the sequence");
    return false;
  }
  return true;
}

void TweenHandle::pause() {
  if (controllable("pause")) node_->playing = false;
}

void TweenHandle::play() {
  if (controllable("play")) node_->playing = true;
}

// Also wakes a paused or completed tween, as long as it was not killed.
void TweenHandle::restart(bool includeDelay) {
  if (!controllable("restart")) return;
  node_->rewind(includeDelay);
  node_->playing = true;
}

void TweenHandle::complete() {
  if (!controllable("complete")) return;
  node_->finish();
  // With autoKill off the node stays usable after completing, so restart can play it again.
  if (node_->complete && node_->autoKill) node_->kill();
}

void TweenHandle::kill(bool complete) {
  if (controllable("kill")) killNode(*node_, complete);
}

// The values are stored unchecked; a NaN is replaced by the curve's default in evaluateEase.
void TweenHandle::setEase(Ease ease, float overshoot, float period) {
  if (!node_) return;
  node_->ease = ease;
  node_->overshoot = overshoot;
  node_->period = period;
}

void TweenHandle::setDelay(float seconds) {
  // NaN, infinite and negative delays all become 0.
  if (node_) node_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

void TweenHandle::setLoops(int count, LoopType type) {
  if (!node_) return;
  // Any negative count means endless, so -5 is stored as kInfiniteLoops; 0 becomes one loop.
  node_->loops = count < 0 ? kInfiniteLoops : (count == 0 ? 1 : count);
  node_->loopType = type;
}

void TweenHandle::setId(std::string id) {
  if (node_) node_->id = std::move(id);
}

void TweenHandle::setAutoKill(bool on) {
  if (node_) node_->autoKill = on;
}

void TweenHandle::setOnComplete(std::function<void()> fn) {
  if (node_) node_->onComplete = std::move(fn);
}

void TweenHandle::setOnStepComplete(std::function<void()> fn) {
  if (node_) node_->onStepComplete = std::move(fn);
}

void TweenHandle::setRelative(bool on) {
  if (node_) node_->relative = on;
}

// --- making ----------------------------------------------------------------------

Tween Tween::refuse(const char* what, const char* why) {
  Log::warning(std::string("tween (") + what + "): " + why + "; not started");
  return Tween();
}

// All refusals come before the node is registered, so a refused tween is never seen by
// TweenSystem, and the caller gets an empty handle. A bad duration is not a refusal: it becomes 0
// and the tween is still made.
Tween Tween::adopt(const TweenTarget& target, std::shared_ptr<detail::TweenNode> node, float duration,
                   const char* what) {
  if (!target.alive()) return Tween();  // a destroyed target takes no new tweens, quietly
  World* world = worldOf(target);
  if (!world) return refuse(what, "there is no world");
  if (!std::isfinite(duration) || duration < 0) {
    Log::warning(describe(target, what) + ": duration " + std::to_string(duration) + " is not valid, using 0");
    duration = 0;
  }
  node->duration = duration;
  // Must come before the return, which moves `node` into the handle and leaves it null.
  TweenSystem::of(*world).add(node);
  return Tween(std::move(node));
}

// --- many at once ----------------------------------------------------------------

int Tween::killTweensOf(const TweenTarget& target, bool complete) {
  World* world = worldOf(target);
  if (!world || !target.key) return 0;
  // A sequence touches a key when one of its items does, so it is killed as a whole, including
  // items with other targets.
  return TweenSystem::of(*world).forEach([&](const detail::TweenNode& n) { return n.touches(target.key); },
                                         [&](detail::TweenNode& n) { killNode(n, complete); });
}

int Tween::countTweensOf(const TweenTarget& target) {
  World* world = worldOf(target);
  if (!world || !target.key) return 0;
  // The action is empty because only the count is wanted. Tweens whose target is gone but which
  // are still listed are left out.
  return TweenSystem::of(*world).forEach(
      [&](const detail::TweenNode& n) { return n.touches(target.key) && n.targetAlive(); }, [](detail::TweenNode&) {});
}

int Tween::killById(const std::string& id, bool complete) {
  return forEachById(id, [&](detail::TweenNode& n) { killNode(n, complete); });
}

int Tween::pauseById(const std::string& id) {
  return forEachById(id, [](detail::TweenNode& n) { n.playing = false; });
}

int Tween::playById(const std::string& id) {
  return forEachById(id, [](detail::TweenNode& n) { n.playing = true; });
}

// Rewinds first and then sets playing, so paused tweens with this id start again too.
int Tween::restartById(const std::string& id, bool includeDelay) {
  return forEachById(id, [&](detail::TweenNode& n) {
    n.rewind(includeDelay);
    n.playing = true;
  });
}

// Covers the current world only; tweens in other worlds go on.
int Tween::killAll(bool complete) {
  World* world = World::currentOrNull();
  if (!world) return 0;
  return TweenSystem::of(*world).forEach([](const detail::TweenNode&) { return true; },
                                         [&](detail::TweenNode& n) { killNode(n, complete); });
}

}  // namespace vb
