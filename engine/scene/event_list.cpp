/*
 * Runs method calls bound in scene data and reads those calls from JSON. Reading resolves the
 * target and looks the method up straight away, so a wrong name is reported while the file loads;
 * invoke looks it up again by name through the same findTarget, as the object's components may
 * have changed since. Copying a list points targets inside the copied tree at their copies.
 */
#include "engine/scene/event_list.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

namespace {
// Takes the first match in component order, skipping those marked for destruction. A type name
// matches exactly or through isA, so naming a base type also finds a derived component.
Component* findTarget(Object& o, const std::string& component, const std::string& method) {
  const TypeInfo* wanted = component.empty() ? nullptr : ComponentRegistry::global().find(component);
  for (const auto& c : o.components()) {
    if (c->destroyRequested()) continue;
    if (!component.empty() && c->type().name != component && !(wanted && c->type().isA(*wanted))) continue;
    if (c->type().findMethod(method)) return c.get();
  }
  return nullptr;
}
}  // namespace

void EventList::invoke() const {
  // Copies: a call may change this list.
  std::vector<Call> callsNow = calls;
  auto listenersNow = listeners_;
  for (const Call& call : callsNow) {
    Object* o = call.target.get();
    if (!o) continue;
    // With no component name, setActive goes to the object itself, even if one of its components
    // has a method of that name.
    if (call.component.empty() && call.method == "setActive") {
      bool on = true;
      valueTo(call.argument, on);
      o->setActive(on);
      continue;
    }
    if (Component* c = findTarget(*o, call.component, call.method))
      c->callMethod(call.method, call.argument);
    else
      Log::warning("event call: '" + o->name() + "' has no method '" + call.method + "'");
  }
  for (const auto& fn : listenersNow) fn();
}

std::string FieldCodec<EventList>::read(const Json& j, EventList& out, FieldReader& reader) {
  if (!j.is_array()) return "expected a list of calls";
  // Filled apart from out, so an error in a later call leaves out unchanged.
  EventList list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& item = j[i];
    std::string where = "call " + std::to_string(i) + ": ";
    if (!item.is_object() || !item.contains("target") || !item.contains("method") || !item["method"].is_string())
      return where + "expected {\"target\": ..., \"method\": ...}";
    for (auto key = item.begin(); key != item.end(); ++key)
      if (key.key() != "target" && key.key() != "component" && key.key() != "method" && key.key() != "arg")
        return where + "unknown key '" + key.key() + "' (a call has target, component, method and arg)";
    EventList::Call call;
    std::string e = FieldCodec<Handle<Object>>::read(item["target"], call.target, reader);
    if (!e.empty()) return where + e;
    if (item.contains("component")) {
      if (!item["component"].is_string()) return where + "component must be a type name";
      call.component = item["component"].get<std::string>();
    }
    call.method = item["method"].get<std::string>();
    if (item.contains("arg")) call.argument = jsonToValue(item["arg"]);
    // A null target is accepted and its method stays unchecked; otherwise the target's components
    // must already exist here.
    if (Object* o = call.target.get()) {
      bool objectMethod = call.component.empty() && call.method == "setActive";
      if (!objectMethod && !findTarget(*o, call.component, call.method))
        return where + "'" + o->name() + "' has no " + (call.component.empty() ? "component" : call.component) +
               " with a method '" + call.method + "'";
    }
    list.calls.push_back(std::move(call));
  }
  // Replaces the calls but keeps listeners that code has added.
  out.calls = std::move(list.calls);
  return {};
}

// Listeners are not copied: to keeps its own.
void FieldCodec<EventList>::copy(EventList& to, const EventList& from, const CopyRemapper& map) {
  to.calls = from.calls;
  for (auto& call : to.calls)
    if (Object* o = call.target.get()) call.target = Handle<Object>(map.map(o));
}

Value jsonToValue(const Json& j) {
  if (j.is_boolean()) return Value{j.get<bool>()};
  // Integers are tested first because is_number holds for them too: 3 becomes an int, 3.0 a float.
  if (j.is_number_integer()) return Value{j.get<int>()};
  if (j.is_number()) return Value{j.get<float>()};
  if (j.is_string()) return Value{j.get<std::string>()};
  return Value{};
}

}  // namespace vb
