#pragma once
// Type information of component classes: the factory used by scene files, the
// fields a scene may set (and that copies carry over), and the methods that
// events, delayed calls and routines can name.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/sched/routine.h"

namespace vb {

class Component;
class Object;
struct FieldReader;   // scene room: resolves references while a file loads
struct CopyRemapper;  // scene room: maps the source subtree of a copy to the copy

struct FieldInfo {
  std::string name;
  // Sets the field from scene data; returns an empty text or what was wrong.
  std::function<std::string(Component&, const nlohmann::json&, FieldReader&)> read;
  // Copies the field from another component of the same type, remapping references.
  std::function<void(Component& to, const Component& from, const CopyRemapper&)> copy;
};

struct MethodInfo {
  std::string name;
  int arity = 0;  // 0 or 1 argument
  // Void methods.
  std::function<void(Component&, const Value&)> call;
  // Routine methods; arguments in order.
  std::function<Routine(Component&, const std::vector<Value>&)> routine;
  bool isRoutine() const { return static_cast<bool>(routine); }
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Which contact callbacks the type overrides (bits of ContactHookProbe); 0 for a type that hears none.
  unsigned contactHooks = 0;

  const FieldInfo* findField(const std::string& field) const;
  const MethodInfo* findMethod(const std::string& method) const;
  bool isA(const TypeInfo& other) const;
  // Fields of this type and its bases, base first.
  std::vector<const FieldInfo*> allFields() const;
};

// Component types by name, for scene files.
class ComponentRegistry {
 public:
  static ComponentRegistry& global();
  void add(const TypeInfo& type);
  template <class T>
  void add() {
    add(T::staticType());
  }
  const TypeInfo* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, const TypeInfo*> types_;
};

// Handed to a component's reflect(); the implementations live in
// engine/scene/reflect_impl.h, which the component's .cpp includes.
template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}
  template <class M>
  Reflector& field(const std::string& name, M T::*member);
  // A void method with no argument or one argument.
  template <class R, class... A>
  Reflector& method(const std::string& name, R (T::*fn)(A...));
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

}  // namespace vb
