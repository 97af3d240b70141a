#pragma once
// Scene objects: a name, a tag, an active flag, ordered children, a transform
// and components. Objects are owned by their parent, or by the world for roots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace vb {

class Component;
class World;
struct TypeInfo;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  // Physics and rendering layer, 0..31.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Own flag, and whether this object and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object. Showing runs create and enable of components that
  // become active, synchronously; hiding runs disable and ends their routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy, in order.
  Object* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  // Moves under another parent (nullptr: to the root of its scene). worldPositionStays
  // keeps the world position, rotation about z and scale as they were.
  void setParent(Object* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Child by path of names ("a/b/c"), inactive ones included.
  Object* find(const std::string& path) const;
  bool isChildOf(const Object* ancestor) const;
  Object* root();

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Self first, then children depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred to the end of the frame, with the subtree; calling it again does nothing.
  // Moving an object out of a dying subtree does not save it: it is destroyed on its own.
  void destroy();
  // Destroys it `seconds` of game time from now (checked with the delayed calls), even
  // while it is hidden; only its own destruction before then stops it. 0 or less (or
  // not a number) is destroy().
  void destroy(float seconds);
  bool destroyRequested() const { return life_->destroyRequested; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  Handle<Object> handle() { return Handle<Object>(this); }

  // Scene bookkeeping.
  int sceneId() const { return sceneId_; }
  bool isTemplate() const { return isTemplate_; }
  // False while the object is being built, before it joins the world.
  bool isInWorld() const { return isInWorld_; }

  // Changes whenever any object gains or loses a component or changes parent: a
  // key for caches of lookups up the hierarchy.
  static std::uint64_t structureVersion() { return structureVersion_; }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class ObjectCopier;
  friend class SceneTreeBuilder;
  void attach(std::unique_ptr<Component> c);
  void updateActiveInHierarchy(bool parentActive);
  void collectActivationChanges(bool parentActive, std::vector<Object*>& turnedOn, std::vector<Object*>& turnedOff);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool isInWorld_ = false;
  bool tornDown_ = false;  // destroy callbacks have begun
  int sceneId_ = 0;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  static inline std::uint64_t structureVersion_ = 0;
};

}  // namespace vb

#include "engine/core/component.h"

namespace vb {

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyRequested()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->collectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace vb
