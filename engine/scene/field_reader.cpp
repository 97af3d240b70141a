/*
 * Finds the objects that references in scene data name, and maps objects and components of a
 * copied tree to their copies. resolveObject relies on ids and roots having been filled in by
 * whoever reads the file, so it belongs after the objects are built.
 */
#include "engine/scene/field_reader.h"

#include <sstream>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace vb {
namespace {
// "Hub/Menu/Hand" looks for "Menu/Hand" under a root called "Hub". Roots may share a name, so a
// miss under one goes on to the next.
Object* findPath(const std::vector<Object*>& roots, const std::string& path) {
  std::string first = path.substr(0, path.find('/'));
  std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string();
  for (Object* r : roots)
    if (r->name() == first) {
      Object* found = rest.empty() ? r : r->find(rest);
      if (found) return found;
    }
  return nullptr;
}
}  // namespace

Object* FieldReader::resolveObject(const std::string& ref, std::string& error) const {
  // A "#" reference is looked up among the ids alone; it does not fall back to a path.
  if (!ref.empty() && ref[0] == '#') {
    auto it = ids.find(ref.substr(1));
    if (it != ids.end()) return it->second;
    error = "no object with id '" + ref.substr(1) + "' in this file";
    return nullptr;
  }
  // The file's own objects come first, so they hide world objects at the same path.
  if (Object* o = findPath(roots, ref)) return o;
  if (Object* o = findPath(world.roots(), ref)) return o;
  error = "no object at '" + ref + "'";
  return nullptr;
}

Object* CopyRemapper::map(Object* source) const {
  auto it = objects.find(source);
  return it == objects.end() ? source : it->second;
}

Component* CopyRemapper::map(Component* source) const {
  if (!source) return nullptr;
  auto it = objects.find(&source->object());
  if (it == objects.end()) return source;
  const auto& from = source->object().components();
  const auto& to = it->second->components();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == source) return to[i].get();
  return nullptr;
}

}  // namespace vb
