/*
 * Keeps one template object per path for a world and resolves template references found while
 * files are read.
 */
#include "engine/scene/templates.h"

#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_file.h"

namespace vb {

TemplateStore& TemplateStore::of(World& world) {
  if (auto* s = world.system<TemplateStore>()) return *s;
  return *world.addSystem<TemplateStore>(world);
}

Object* TemplateStore::load(const std::string& path) {
  auto it = loaded_.find(path);
  if (it != loaded_.end()) return it->second;
  LoadReport report;
  auto object = readTemplateFile(world_, path, report);
  Object* raw = object ? world_.adoptTemplate(std::move(object)) : nullptr;
  // A failed load is stored as nullptr too, so later calls return it without reading the file or
  // logging again.
  loaded_[path] = raw;
  return raw;
}

Object* loadTemplateReference(const std::string& path, std::string& error) {
  // Checked before load(), because a template still being read has no entry in loaded_ yet and
  // would be read again, without end.
  std::string cycle = templateCycle(path);
  if (!cycle.empty()) {
    error = "templates include each other: " + cycle;
    return nullptr;
  }
  Object* t = TemplateStore::of(World::current()).load(path);
  if (!t) error = "template '" + path + "' could not be loaded";
  return t;
}

}  // namespace vb
