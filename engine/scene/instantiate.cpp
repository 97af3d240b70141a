/*
 * Copies an object tree in two passes. The first builds the objects and components and records
 * which copy belongs to which source object; the second copies the field values with that record
 * at hand, so references within the tree lead to the copy. copyDetached stops there, while the
 * instantiate overloads go on to place the copy and hand it over to the world.
 */
#include "engine/scene/instantiate.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/scene/field_reader.h"

namespace vb {

// Writes the members of the new objects directly, so no setter runs while the tree is half built.
class ObjectCopier {
 public:
  // Adds to pairs the source and copy of each component created. These are raw pointers, usable
  // while both trees live.
  static std::unique_ptr<Object> copyTree(const Object& src, CopyRemapper& remap,
                                          std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<Object>(src.world(), src.name());
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform_.localPosition_ = src.transform_.localPosition_;
    copy->transform_.localEuler_ = src.transform_.localEuler_;
    copy->transform_.localScale_ = src.transform_.localScale_;
    // The address stays valid when the unique_ptr is moved into its parent's list later, since the
    // object itself does not move.
    remap.objects[&src] = copy.get();
    for (const auto& c : src.components_) {
      if (c->destroyRequested()) continue;
      const TypeInfo& type = c->type();
      // Abstract types and types without a default constructor have no factory. The copy then goes
      // without that component.
      if (!type.factory) {
        Log::error("cannot copy component '" + type.name + "' of '" + src.name() + "'");
        continue;
      }
      std::unique_ptr<Component> nc = type.factory();
      nc->enabled_ = c->enabled_;
      nc->object_ = copy.get();
      pairs.emplace_back(c.get(), nc.get());
      copy->components_.push_back(std::move(nc));
      copy->componentsChanged();
    }
    for (const auto& child : src.children_) {
      if (child->destroyRequested()) continue;
      auto cc = copyTree(*child, remap, pairs);
      cc->parent_ = copy.get();
      copy->children_.push_back(std::move(cc));
    }
    return copy;
  }
};

std::unique_ptr<Object> copyDetached(const Object& source, CopyRemapper& remap) {
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copy = ObjectCopier::copyTree(source, remap, pairs);
  // Fields after the whole tree exists, so references inside it can be remapped.
  for (auto [from, to] : pairs)
    for (const FieldInfo* f : from->type().allFields()) f->copy(*to, *from, remap);
  return copy;
}

Object* instantiate(const Object& source, Object* parent) {
  CopyRemapper remap;
  auto copy = copyDetached(source, remap);
  // The copy holds the source's local values, which are relative to a parent it no longer has.
  // World values replace them: a source at (1, 0, 0) under an unturned, unscaled parent at (5, 0,
  // 0) gives a copy at (6, 0, 0). Scale stays the local one.
  if (!parent) {
    Vec3 position = source.transform().position();
    Vec3 euler = source.transform().eulerAngles();
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalEulerAngles(euler);
  }
  World& world = source.world();
  return world.adopt(std::move(copy), parent, parent ? parent->sceneId() : world.activeSceneId());
}

Object* instantiate(const Object& source, Vec3 position, float rotationZ, Object* parent) {
  CopyRemapper remap;
  auto copy = copyDetached(source, remap);
  World& world = source.world();
  // Place before adopting, so create already sees the final transform.
  Object* raw = copy.get();
  if (parent) {
    // If the parent's transform cannot be inverted for this point, the copy stays at the parent's
    // origin.
    raw->transform().setLocalPosition({});
    Vec3 local;
    if (parent->transform().inverseTransformPoint(position, local)) raw->transform().setLocalPosition(local);
    Vec3 e = raw->transform().localEulerAngles();
    // The parent's turn is taken off: 90 degrees in the world under a parent at 30 becomes 60
    // locally. x and y keep the source's local angles.
    raw->transform().setLocalEulerAngles({e.x, e.y, rotationZ - parent->transform().eulerAngles().z});
  } else {
    raw->transform().setLocalPosition(position);
    Vec3 e = raw->transform().localEulerAngles();
    raw->transform().setLocalEulerAngles({e.x, e.y, rotationZ});
  }
  return world.adopt(std::move(copy), parent, parent ? parent->sceneId() : world.activeSceneId());
}

}  // namespace vb
