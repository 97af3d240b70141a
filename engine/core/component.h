#pragma once
// Components: behaviour attached to an object. The world calls the lifecycle
// hooks below in the frame order; a component overrides the ones it needs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/sched/routine.h"

namespace vb {

class Object;
class Transform;
class World;
struct TypeInfo;
template <class T>
class Reflector;
class Collider;
struct Collision;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const TypeInfo& staticType();
  virtual const TypeInfo& type() const { return staticType(); }

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  // The component's own switch; disable and enable fire when it changes while the object is active.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // Components with a lower order start and update before those with a higher one;
  // within one order they follow the order of first enable. Services that others
  // use from their own start (the texts, the shared touch dispatcher) return a negative order.
  virtual int executionOrder() const { return 0; }

  // Deferred to the end of the frame; calling it again does nothing.
  void destroy();
  bool destroyRequested() const { return life_->destroyRequested; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  // Timed routines owned by this component. The first segment runs inside the call.
  // Refused (and logged) when the object is not active. Ends when the object is
  // hidden or destroyed, not when only the component is disabled.
  RoutineId startRoutine(Routine routine, std::string name = {});
  // A routine registered under this name on the component's type, with arguments.
  RoutineId startRoutine(const std::string& name, std::vector<Value> args = {});
  template <class... A>
  requires(sizeof...(A) > 0) RoutineId startRoutine(const std::string& name, A&&... args) {
    return startRoutine(name, std::vector<Value>{toValue(args)...});
  }
  // Stops every instance with this name started on this component.
  void stopRoutine(const std::string& name);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;

  // Calls a registered method by name after `seconds` (repeating every `repeat` seconds when > 0).
  // Delayed calls survive hiding; destroying the component cancels them.
  void invoke(const std::string& method, float seconds, float repeat = 0);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  // Calls a registered method by name now; false (and a warning) when there is none.
  bool callMethod(const std::string& method, const Value& arg = {});

 protected:
  friend class World;
  friend class Object;
  // Once, when the component first exists on an active object.
  virtual void onCreate() {}
  // Each time it becomes enabled on an active object.
  virtual void onEnable() {}
  // Once, before the first update, in order of first enable.
  virtual void onStart() {}
  virtual void onUpdate() {}
  // Every frame after all other per-frame work.
  virtual void onLateUpdate() {}
  // Every physics step of 0.02 s.
  virtual void onPhysicsStep() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}
  virtual void onSceneLoaded(const std::string& /*sceneName*/) {}

 public:
  // Contact callbacks, delivered after the physics step.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

 private:
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledNow_ = false;  // onEnable ran and onDisable has not
  bool everEnabled_ = false;
  bool started_ = false;
  bool tornDown_ = false;    // destroy callbacks have begun
  std::uint64_t order_ = 0;  // order of first enable: updates and starts follow it
  int routineCount_ = 0;
  friend class Scheduler;
  friend class ObjectCopier;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// Declares the type information of a component class. Put it first in the class body.
#define VB_COMPONENT(Self, Base)                                       \
 public:                                                               \
  using Super = Base;                                                  \
  static const ::vb::TypeInfo& staticType();                           \
  const ::vb::TypeInfo& type() const override { return staticType(); } \
  static void reflect(::vb::Reflector<Self>& r);                       \
                                                                       \
 private:

}  // namespace vb
