/*
 * Looks up fields, methods and component types by name. A TypeInfo searches itself and then its
 * bases, so the nearest declaration wins, while the registry holds plain pointers to TypeInfo
 * objects that must outlive it.
 */
#include "engine/core/reflect.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace vb {

const FieldInfo* TypeInfo::findField(const std::string& field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  // Compares addresses, not names, so a type must have a single TypeInfo.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  // A name declared again in a derived type is listed twice, though findField() returns the
  // derived one.
  if (base) out = base->allFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::add(const TypeInfo& type) {
  // emplace keeps the first entry: adding the same TypeInfo again does nothing, and a different
  // one under that name is logged and left out.
  auto [it, inserted] = types_.emplace(type.name, &type);
  if (!inserted && it->second != &type) Log::error("two component types are named '" + type.name + "'");
}

const TypeInfo* ComponentRegistry::find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : types_) out.push_back(name);
  return out;
}

}  // namespace vb
