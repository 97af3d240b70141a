/*
 * Maintains the object tree: moves ownership between sibling lists, attaches components and works
 * out which objects are active. Activity changes take two steps: collectActivationChanges updates
 * the flags of a whole subtree and lists the objects that flipped, then the world's
 * applyActivation receives both lists. Reordering and reparenting find the owning list through
 * siblingsOf. Destruction is only requested here, from the world.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace vb {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children first, then components, the way they were added.
  children_.clear();
  components_.clear();
  // Handles share ownership of the token, so they can still read this flag after the object's
  // memory is gone.
  life_->alive = false;
}

void Object::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  ++structureVersion_;
  // The component already has its owner and its place in the list at this point. On an inactive
  // object nothing is activated until a later change of activity.
  if (activeInHierarchy_) world_.activate(ref);
}

Component* Object::addComponent(const TypeInfo& type) {
  if (!type.factory) {
    Log::error("component type '" + type.name + "' cannot be created");
    return nullptr;
  }
  std::unique_ptr<Component> c = type.factory();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

// An object is active when its parent is, its own flag is set and it is no template. Only flips
// are listed, parents before children: hiding a parent whose child is already switched off lists
// just the parent.
void Object::collectActivationChanges(bool parentActive, std::vector<Object*>& on, std::vector<Object*>& off) {
  bool now = parentActive && activeSelf_ && !isTemplate_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    (now ? on : off).push_back(this);
  }
  for (const auto& c : children_) c->collectActivationChanges(now, on, off);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to ask, so being in the world stands in for one; before that, only the
  // own flag changes.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : isInWorld_;
  std::vector<Object*> on, off;
  collectActivationChanges(parentActive, on, off);
  world_.applyActivation(on, off);
}

// Returns the list that owns the object. The parent is asked first, because a template's child
// lives in its parent's list, not in templates_.
std::vector<std::unique_ptr<Object>>& World::siblingsOf(Object& o) {
  if (o.parent_) return o.parent_->children_;
  if (o.isTemplate_) return templates_;
  return roots_;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would cut the subtree off from the world, with its objects owning each other.
  if (parent && (parent == this || parent->isChildOf(this))) {
    Log::error("cannot parent '" + name_ + "' under itself or its own child");
    return;
  }
  // Read before the move, since the world values depend on the old parent.
  Vec3 position = transform_.position();
  Vec3 euler = transform_.eulerAngles();
  Vec3 scale = transform_.lossyScale();

  auto& from = world_.siblingsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;  // not in the world yet
  // Ownership is taken out before the erase; erasing a filled slot would destroy this object.
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);

  parent_ = parent;
  ++structureVersion_;
  if (parent) {
    sceneId_ = parent->sceneId_;
    parent->children_.push_back(std::move(self));
  } else {
    world_.roots_.push_back(std::move(self));
  }
  transform_.markDirtyForce();
  if (worldPositionStays) {
    transform_.setPosition(position);
    transform_.setEulerAngles(euler);
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. Under a zero
    // parent scale no local value can restore the old one, so the world value is stored undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    transform_.setLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
  world_.parentChanged(*this);
  std::vector<Object*> on, off;
  collectActivationChanges(parent ? parent->activeInHierarchy_ : true, on, off);
  world_.applyActivation(on, off);
}

int Object::siblingIndex() const {
  const auto& list = world_.siblingsOf(const_cast<Object&>(*this));
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::setSiblingIndex(int index) {
  auto& list = world_.siblingsOf(*this);
  int current = siblingIndex();
  if (current < 0) return;
  // Out-of-range positions go to the nearest end. The index is the final position, after removal:
  // in A, B, C, D, moving A to 2 gives B, C, A, D.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<Object> self = std::move(list[current]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

// Empty parts are skipped, so "/a//b" equals "a/b" and an empty path returns this object. The
// first child with a matching name is followed without backtracking, even if only a later namesake
// has the rest of the path.
Object* Object::find(const std::string& path) const {
  const Object* at = this;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part && !c->destroyRequested()) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Object*>(at);
}

// An object is not its own child, which is why setParent tests for itself separately.
bool Object::isChildOf(const Object* ancestor) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::destroy() { world_.requestDestroy(*this); }

void Object::destroy(float seconds) { world_.requestDestroyAfter(*this, seconds); }

}  // namespace vb
