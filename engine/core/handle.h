#pragma once
// Weak references to objects and components. A handle reads as none once its
// target has been destroyed or is waiting to be destroyed at the end of the frame.
#include <memory>

namespace vb {

// Shared between a live object or component and every handle to it.
struct LifeToken {
  bool alive = true;              // false once the target's memory is gone
  bool destroyRequested = false;  // true from the destroy call on
  bool usable() const { return alive && !destroyRequested; }
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // From a live target; T must offer lifeToken().
  Handle(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : ptr_(other.rawPointer()), token_(other.token()) {}

  T* get() const { return token_ && token_->usable() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  // For remapping and conversions; prefer get().
  T* rawPointer() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace vb
