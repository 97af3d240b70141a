#pragma once
// The one instance of a service for the whole process: made with its default
// implementation on first use, replaceable (tests, other platforms) from any
// thread. A replaced instance is destroyed outside the lock, so it may join its
// own threads.
#include <memory>
#include <mutex>

namespace vb {

template <class Interface>
class GlobalService {
 public:
  // The instance, making a Default first when there is none.
  template <class Default>
  Interface& get() {
    std::lock_guard lock(mutex_);
    if (!instance_) instance_ = std::make_unique<Default>();
    return *instance_;
  }
  // The instance; null when none was made yet.
  Interface* getIfMade() {
    std::lock_guard lock(mutex_);
    return instance_.get();
  }
  // Replaces the instance (null: the default is made at the next use).
  void set(std::unique_ptr<Interface> next) {
    std::unique_ptr<Interface> old;
    std::lock_guard lock(mutex_);
    old = std::move(instance_);
    instance_ = std::move(next);
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<Interface> instance_;
};

}  // namespace vb
