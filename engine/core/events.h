#pragma once
// Callbacks. Slot: one function value, replaced by its setter. Event: an ordered
// list of listeners with identity, so a listener can be removed again.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace vb {

// One callback at a time; setting replaces the previous one.
template <class... Args>
class Slot {
 public:
  using Fn = std::function<void(Args...)>;
  void set(Fn fn) { fn_ = std::move(fn); }
  void clear() { fn_ = nullptr; }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }

 private:
  Fn fn_;
};

// Who a listener is: the object it belongs to and which of its methods.
struct ListenerId {
  const void* owner = nullptr;
  std::string method;  // bytes of a member pointer, or a caller-chosen key
  bool operator==(const ListenerId&) const = default;

  template <class C, class M>
  static ListenerId of(const C* owner, M member) {
    ListenerId id{owner, std::string(sizeof(M), '\0')};
    std::memcpy(id.method.data(), &member, sizeof(M));
    return id;
  }
};

// Multicast event. Adding appends (duplicates run twice); removing takes out the
// most recent matching registration. A dispatch in progress runs the list as it
// was when the dispatch began; changes count from the next dispatch.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // A member function of a listener that has lifeToken(): skipped once the listener is destroyed.
  template <class C>
  void add(C* listener, void (C::*method)(Args...)) {
    Entry e{ListenerId::of(listener, method), [listener, method](Args... a) { (listener->*method)(a...); },
            listener->lifeToken()};
    append(std::move(e));
  }
  // A free function value with a caller-chosen identity.
  void add(ListenerId id, Fn fn, std::shared_ptr<LifeToken> life = nullptr) {
    append(Entry{std::move(id), std::move(fn), std::move(life)});
  }
  template <class C>
  bool remove(C* listener, void (C::*method)(Args...)) {
    return remove(ListenerId::of(listener, method));
  }
  bool remove(const ListenerId& id) {
    auto next = std::make_shared<std::vector<Entry>>(*list_);
    for (auto it = next->rbegin(); it != next->rend(); ++it) {
      if (it->id == id) {
        next->erase(std::next(it).base());
        list_ = std::move(next);
        return true;
      }
    }
    return false;
  }
  void clear() { list_ = std::make_shared<std::vector<Entry>>(); }
  std::size_t size() const { return list_->size(); }

  void operator()(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot = list_;
    for (const Entry& e : *snapshot) {
      if (e.life && !e.life->usable()) continue;
      e.fn(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    std::shared_ptr<LifeToken> life;
  };
  void append(Entry e) {
    auto next = std::make_shared<std::vector<Entry>>(*list_);
    next->push_back(std::move(e));
    list_ = std::move(next);
  }
  std::shared_ptr<const std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace vb
