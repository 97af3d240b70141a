#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning
// Routine that waits with co_await:
//
//   Routine Blinker::blink(int times) {
//     for (int i = 0; i < times; ++i) {
//       lamp->setActive(!lamp->activeSelf());
//       co_await wait(0.2f);
//     }
//   }
//
// Parameters are copied into the routine, so take them by value. A routine may
// co_await another Routine, which then runs to its end before the caller goes on.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vb {

using RoutineId = std::uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  // Hands the coroutine frame to the caller (the scheduler).
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it, nested, to its end.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a suspended routine waits for.
struct WaitRequest {
  enum class Kind { Seconds, Frame, EndOfFrame, Condition };
  Kind kind = Kind::Frame;
  float seconds = 0;
  std::function<bool()> condition;
};

// Records the wait of the routine being resumed; used by the awaiters below.
void suspendCurrentRoutine(std::coroutine_handle<> at, WaitRequest request);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { suspendCurrentRoutine(h, std::move(request)); }
  void await_resume() const noexcept {}
};

// Game seconds; resumes in the first frame where the time since the wait began
// reaches `seconds`. Zero or less resumes in the next frame.
inline WaitAwaiter wait(float seconds) { return {{WaitRequest::Kind::Seconds, seconds, {}}}; }
// The next frame.
inline WaitAwaiter nextFrame() { return {{WaitRequest::Kind::Frame, 0, {}}}; }
// After this frame has been drawn.
inline WaitAwaiter endOfFrame() { return {{WaitRequest::Kind::EndOfFrame, 0, {}}}; }
// Checked once per frame from the next frame on; resumes when true.
inline WaitAwaiter until(std::function<bool()> condition) {
  return {{WaitRequest::Kind::Condition, 0, std::move(condition)}};
}
inline WaitAwaiter whileTrue(std::function<bool()> condition) {
  return until([c = std::move(condition)] { return !c(); });
}

}  // namespace vb
