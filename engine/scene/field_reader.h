#pragma once
// Context of a scene or template file while its fields are read, and of a copy
// while its fields are remapped.
#include <map>
#include <string>
#include <vector>

namespace vb {

class Object;
class Component;
class World;

struct FieldReader {
  World& world;
  std::string file;
  std::map<std::string, Object*> ids;  // "id" values declared in the file
  std::vector<Object*> roots;          // the file's top-level objects

  // "#id", a path of names from the file's roots ("Hub/Menu/Hand"), or a path
  // from the world's roots. Sets error when nothing matches.
  Object* resolveObject(const std::string& ref, std::string& error) const;
};

struct CopyRemapper {
  std::map<const Object*, Object*> objects;  // source object -> its copy
  // The copy of an object inside the copied tree, else the object itself.
  Object* map(Object* source) const;
  // The matching component on the copy, else the component itself.
  Component* map(Component* source) const;
};

}  // namespace vb
