#pragma once
// Work handed to the main thread: any thread posts a function, the main thread
// runs the queue once per frame (MainThreadQueueSystem, at the start of the
// frame). Web results and outside services reach the game this way.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/system.h"

namespace vb {

class MainThreadQueue {
 public:
  // The queue of the process, drained by the app's frame loop.
  static MainThreadQueue& global();

  // From any thread: fn runs on the main thread at the next drain.
  void post(std::function<void()> fn);
  // Main thread: runs, in order, what was posted before the call; work posted while
  // it runs waits for the next drain. Returns the number run.
  std::size_t drain();
  // Functions waiting.
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

// Drains a queue in frame step 1, before input is read.
class MainThreadQueueSystem : public System {
 public:
  explicit MainThreadQueueSystem(MainThreadQueue& queue = MainThreadQueue::global()) : queue_(queue) {}
  void onFrameBegin(World&) override { queue_.drain(); }

 private:
  MainThreadQueue& queue_;
};

}  // namespace vb
