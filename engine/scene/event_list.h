#pragma once
// Event lists bound in scene data: calls of a method by name on a target, with
// an optional constant argument, run in order; code can add listeners too.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace vb {

class Object;

class EventList {
 public:
  struct Call {
    Handle<Object> target;
    std::string component;  // type name; empty: the first component that has the method
    std::string method;     // "setActive" on an object without a component name shows or hides it
    Value argument;
  };

  void invoke() const;
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }

  std::vector<Call> calls;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vb
