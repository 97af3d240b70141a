#pragma once
// Object templates loaded from files once and kept out of the scene; copies are
// made with instantiate().
#include <map>
#include <string>

#include "engine/core/system.h"

namespace vb {

class Object;

class TemplateStore : public System {
 public:
  explicit TemplateStore(World& world) : world_(world) {}
  // The template of a file under the asset folder, loaded on first use; nullptr when it cannot be read.
  Object* load(const std::string& path);
  // The store of a world, made on first use.
  static TemplateStore& of(World& world);

 private:
  World& world_;
  std::map<std::string, Object*> loaded_;
};

}  // namespace vb
