#pragma once
// Small scenes for the physics tests: a world with physics and no gravity, helpers
// that place bodies and colliders, and a component that writes down every contact
// callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"

namespace vb::test {

inline constexpr float kStep = 0.02f;

// Writes "label:kind:other" for each callback; `react` runs after each one.
class ContactLog : public Component {
  VB_COMPONENT(ContactLog, Component)
 public:
  std::string label;
  std::vector<std::string>* lines = nullptr;
  std::function<void(const std::string& kind, Collider& other)> react;
  Collision lastCollision;

  void onCollisionEnter(const Collision& c) override { note("collisionEnter", c); }
  void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
  void onCollisionExit(const Collision& c) override { note("collisionExit", c); }
  void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
  void onTriggerStay(Collider& other) override { note("triggerStay", other); }
  void onTriggerExit(Collider& other) override { note("triggerExit", other); }

 private:
  void note(const std::string& kind, const Collision& c) {
    lastCollision = c;
    note(kind, *c.collider);
  }
  void note(const std::string& kind, Collider& other);
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    physics = &PhysicsSystem::of(world);
    physics->setGravity({0, 0});
  }

  // An object at (x, y) with a body of this type (none: no body).
  Object* make(const std::string& name, Vec2 at, const BodyType* type) {
    Object* o = world.createObject(name);
    o->transform().setPosition({at.x, at.y, 0});
    if (type) o->addComponent<Body2D>()->bodyType = *type;
    return o;
  }
  Object* dynamicAt(const std::string& name, Vec2 at) {
    BodyType t = BodyType::Dynamic;
    return make(name, at, &t);
  }
  Object* staticAt(const std::string& name, Vec2 at) { return make(name, at, nullptr); }
  BoxCollider2D* box(Object* o, Vec2 size = {1, 1}, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  CircleCollider2D* circle(Object* o, float radius = 0.5f, bool trigger = false) {
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  ContactLog* logOn(Object* o, const std::string& label) {
    auto* l = o->addComponent<ContactLog>();
    l->label = label;
    l->lines = &lines;
    return l;
  }
  // Exactly one physics step per frame.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.runFrame(kStep);
  }

  World world;
  PhysicsSystem* physics = nullptr;
  std::vector<std::string> lines;
};

}  // namespace vb::test
