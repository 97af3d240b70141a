/*
 * Runs coroutines and delayed method calls on behalf of components, timed by game time and frame
 * count. start() runs a routine up to its first wait; the awaiter then reaches suspendCurrent()
 * through gResuming, which stores the wait in the current entry. The two resume passes continue
 * entries whose wait is over. Stopping and cancelling only mark or empty entries, and compact()
 * removes them at the end of a pass, so indices stay valid during it.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace vb {
namespace {
Scheduler* gResuming = nullptr;  // the scheduler whose routine is running now
// Absorbs rounding: 0.2f widened to double is about 0.200000003, so an elapsed time of 0.2 would
// otherwise miss its frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A finished nested routine transfers straight to the one awaiting it; a root has no continuation,
// so control returns to Scheduler::resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() { Log::error("a routine ended with an exception"); }

void suspendCurrentRoutine(std::coroutine_handle<> at, WaitRequest request) {
  if (gResuming) gResuming->suspendCurrent(at, std::move(request));
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

RoutineId Scheduler::start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return 0;
  if (!owner.object().activeInHierarchy()) {
    Log::warning("routine '" + name + "' not started: object '" + owner.object().name() + "' is inactive");
    return 0;
  }
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = &owner;
  e->ownerLife = owner.lifeToken();
  e->name = std::move(name);
  e->root = routine.release();
  e->resumeAt = e->root;
  Entry& ref = *e;
  // Entries are held by pointer, so ref stays valid if the routine starts others and the vector
  // grows.
  entries_.push_back(std::move(e));
  // Counted before the first run, because finish() takes it back if the routine ends at once.
  ++owner.routineCount_;
  resume(ref);
  return ref.root ? ref.id : 0;
}

void Scheduler::resume(Entry& e) {
  // A running routine may start another, so resume() can nest; the outer entry and scheduler are
  // put back afterwards.
  Entry* previousEntry = current_;
  Scheduler* previousScheduler = gResuming;
  current_ = &e;
  gResuming = this;
  e.running = true;
  // resumeAt may be a nested routine's handle, while root stays the outermost one and decides
  // whether the whole entry is done.
  e.resumeAt.resume();
  e.running = false;
  current_ = previousEntry;
  gResuming = previousScheduler;
  if (e.stopped || e.root.done()) finish(e);
}

void Scheduler::finish(Entry& e) {
  e.stopped = true;
  // Destroying a coroutine that is executing is undefined, so resume() calls finish() again once
  // control is back.
  if (e.running || !e.root) return;  // a running routine is finished when it next suspends
  e.root.destroy();
  e.root = {};
  // The life token is shared and outlives the component; owner may be dereferenced only while it
  // says alive.
  if (e.ownerLife->alive) --e.owner->routineCount_;
}

void Scheduler::suspendCurrent(std::coroutine_handle<> at, WaitRequest request) {
  if (!current_) return;
  current_->resumeAt = at;
  current_->wait = std::move(request);
  current_->waitStart = time_.time;
  current_->waitFrame = time_.frameCount;
  current_->waitSerial = serial_++;
}

void Scheduler::stop(Component& owner, const std::string& name) {
  if (owner.routineCount_ == 0) return;
  for (auto& e : entries_)
    if (e->root && e->owner == &owner && e->name == name) finish(*e);
}

void Scheduler::stop(Component& owner, RoutineId id) {
  for (auto& e : entries_)
    if (e->root && e->owner == &owner && e->id == id) finish(*e);
}

void Scheduler::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& e : entries_)
    if (e->root && e->owner == &owner) finish(*e);
}

bool Scheduler::isRunning(const Component& owner, const std::string& name) const {
  if (owner.routineCount_ == 0) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->root && !e->stopped && e->owner == &owner && e->name == name; });
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->root && !e->stopped; }));
}

bool Scheduler::waitOver(const Entry& e) const {
  // No wait ends in the frame it began, so wait(0) resumes in the next frame.
  if (time_.frameCount <= e.waitFrame) return false;
  switch (e.wait.kind) {
    case WaitRequest::Kind::Frame:
      return true;
    case WaitRequest::Kind::Seconds:
      return time_.time - e.waitStart + kTimeEpsilon >= e.wait.seconds;
    case WaitRequest::Kind::Condition:
      return !e.wait.condition || e.wait.condition();
    case WaitRequest::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::resumeFrame() {
  // Entries added during the pass lie beyond count; start() has already run their first segment.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped || e.running) continue;
    if (!e.ownerLife->alive) {
      finish(e);
      continue;
    }
    if (waitOver(e)) resume(e);
  }
  const std::size_t delayedCount = delayed_.size();
  for (std::size_t i = 0; i < delayedCount; ++i) {
    Delayed& d = *delayed_[i];
    if (d.cancelled) continue;
    if (!d.ownerLife->alive || d.ownerLife->destroyRequested) {
      d.cancelled = true;
      continue;
    }
    if (time_.frameCount <= d.frame || time_.time - d.start + kTimeEpsilon < d.seconds) continue;
    // State is updated before the call, so the method can cancel its own repetition. The interval
    // counts from the actual firing: with repeat 0.5, a call at 0.52 is next due at 1.02.
    if (d.repeat > 0) {
      d.start = time_.time;
      d.frame = time_.frameCount;
      d.seconds = d.repeat;
    } else {
      d.cancelled = true;
    }
    std::string method = d.method;  // the call may add delayed calls and move the list
    Component* owner = d.owner;
    owner->callMethod(method);
  }
  compact();
}

void Scheduler::resumeEndOfFrame() {
  const std::size_t count = entries_.size();
  // A routine that waits for the end of the frame during this pass waits for the next one.
  const std::uint64_t passStart = serial_;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.root || e.stopped || e.running || e.wait.kind != WaitRequest::Kind::EndOfFrame) continue;
    // If passStart is 7, earlier waits hold at most 6, while a routine waiting again during this
    // pass gets 7 or more and is skipped.
    if (e.waitSerial >= passStart) continue;
    if (!e.ownerLife->alive) {
      finish(e);
      continue;
    }
    resume(e);
  }
  compact();
}

void Scheduler::compact() {
  std::erase_if(entries_, [](const auto& e) { return !e->root; });
  std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

void Scheduler::invoke(Component& owner, std::string method, float seconds, float repeat) {
  auto d = std::make_unique<Delayed>();
  d->owner = &owner;
  d->ownerLife = owner.lifeToken();
  d->method = std::move(method);
  d->seconds = seconds;
  d->repeat = repeat;
  d->start = time_.time;
  d->frame = time_.frameCount;
  delayed_.push_back(std::move(d));
}

void Scheduler::cancelInvoke(Component& owner, const std::string& method) {
  // Only marked, since this may be called from a delayed method while resumeFrame() walks the
  // list.
  for (auto& d : delayed_)
    if (d->owner == &owner && d->method == method) d->cancelled = true;
}

void Scheduler::cancelAllInvokes(Component& owner) {
  for (auto& d : delayed_)
    if (d->owner == &owner) d->cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& method) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const auto& d) { return !d->cancelled && d->owner == &owner && d->method == method; });
}

}  // namespace vb
