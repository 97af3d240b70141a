/*
 * Moves functions from the posting threads to the draining one. The deque is touched under the
 * mutex, but drain swaps it into a local batch and runs that unlocked, so a task may call post
 * itself without deadlocking.
 */
#include "engine/platform/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace vb {

MainThreadQueue& MainThreadQueue::global() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  // A task that throws is logged and still counted, and the rest of the batch runs.
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::error(std::string("main-thread queue: a posted task failed: ") + e.what());
    } catch (...) {
      Log::error("main-thread queue: a posted task failed");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace vb
