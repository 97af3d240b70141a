/*
 * Forwards a component's requests to its world and that world's scheduler, after checking what can
 * be checked here. Methods and routines named by a string are looked up in the type information,
 * and an unknown name is logged rather than treated as fatal.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace vb {

Component::Component() = default;

// Others may hold the life token longer than the component lives; clearing alive tells them it has
// gone.
Component::~Component() { life_->alive = false; }

const TypeInfo& Component::staticType() {
  static const TypeInfo info{"Component", nullptr, {}, {}, {}};
  return info;
}

// Both need an attached object, as do the routine and invoke calls that go through world().
Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The switch is already stored at this point. The world is told only if the component sits on an
  // active object and is not about to be destroyed.
  if (!object_ || !object_->activeInHierarchy() || destroyRequested()) return;
  if (enabled)
    world().activate(*this);
  else
    world().deactivate(*this, false);
}

// Reports whether the enable callback is in force, which can differ from the enabled() switch, for
// example while the object is inactive.
bool Component::isActiveAndEnabled() const { return enabledNow_; }

void Component::destroy() {
  if (object_) world().requestDestroy(*this);
}

RoutineId Component::startRoutine(Routine routine, std::string name) {
  return world().scheduler().start(*this, std::move(routine), std::move(name));
}

RoutineId Component::startRoutine(const std::string& name, std::vector<Value> args) {
  const MethodInfo* m = type().findMethod(name);
  if (!m || !m->isRoutine()) {
    Log::warning("'" + type().name + "' has no routine named '" + name + "'");
    return 0;
  }
  // Checked before the routine is built, so a refused start never calls the registered factory.
  // The result 0 means nothing was started.
  if (!object_->activeInHierarchy()) {
    Log::warning("routine '" + name + "' not started: object '" + object_->name() + "' is inactive");
    return 0;
  }
  return startRoutine(m->routine(*this, args), name);
}

void Component::stopRoutine(const std::string& name) { world().scheduler().stop(*this, name); }
void Component::stopRoutine(RoutineId id) { world().scheduler().stop(*this, id); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }
bool Component::isRoutineRunning(const std::string& name) const { return world().scheduler().isRunning(*this, name); }

void Component::invoke(const std::string& method, float seconds, float repeat) {
  const MethodInfo* m = type().findMethod(method);
  // Routines are refused here, when the call is requested, so the mistake is logged at once and
  // not after the delay.
  if (!m || m->isRoutine()) {
    Log::warning("'" + type().name + "' has no method named '" + method + "' to call later");
    return;
  }
  world().scheduler().invoke(*this, method, seconds, repeat);
}

void Component::cancelInvoke(const std::string& method) { world().scheduler().cancelInvoke(*this, method); }
void Component::cancelInvoke() { world().scheduler().cancelAllInvokes(*this); }
bool Component::isInvoking(const std::string& method) const { return world().scheduler().isInvoking(*this, method); }

bool Component::callMethod(const std::string& method, const Value& arg) {
  const MethodInfo* m = type().findMethod(method);
  if (!m) {
    Log::warning("'" + type().name + "' has no method named '" + method + "'");
    return false;
  }
  if (m->isRoutine()) {
    // An empty value stands for no argument and becomes an empty list. The id is dropped, so true
    // means the method was found, not that the routine started.
    startRoutine(
        m->routine(*this, std::holds_alternative<std::monostate>(arg) ? std::vector<Value>{} : std::vector<Value>{arg}),
        method);
    return true;
  }
  m->call(*this, arg);
  return true;
}

}  // namespace vb
