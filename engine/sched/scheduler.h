#pragma once
// Runs the routines and delayed calls of one world.
#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/sched/routine.h"

namespace vb {

class Component;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  // Runs the routine's first segment now; 0 when it finished within it.
  RoutineId start(Component& owner, Routine routine, std::string name);
  void stop(Component& owner, const std::string& name);
  void stop(Component& owner, RoutineId id);
  void stopAll(Component& owner);
  bool isRunning(const Component& owner, const std::string& name) const;
  std::size_t runningCount() const;

  void invoke(Component& owner, std::string method, float seconds, float repeat);
  void cancelInvoke(Component& owner, const std::string& method);
  void cancelAllInvokes(Component& owner);
  bool isInvoking(const Component& owner, const std::string& method) const;

  // Frame step 5: routines whose wait is over resume, then delayed calls fire.
  void resumeFrame();
  // Frame step 9: routines waiting for the end of the frame resume.
  void resumeEndOfFrame();

  // Called by the awaiters through suspendCurrentRoutine.
  void suspendCurrent(std::coroutine_handle<> at, WaitRequest request);

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> resumeAt;
    WaitRequest wait;
    double waitStart = 0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;
    bool stopped = false;
    bool running = false;
  };
  struct Delayed {
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::string method;
    float seconds = 0;
    float repeat = 0;
    double start = 0;
    std::uint64_t frame = 0;
    bool cancelled = false;
  };

  void resume(Entry& e);
  void finish(Entry& e);
  void compact();
  bool waitOver(const Entry& e) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Delayed>> delayed_;
  Entry* current_ = nullptr;
  RoutineId nextId_ = 1;
  std::uint64_t serial_ = 0;
};

}  // namespace vb
