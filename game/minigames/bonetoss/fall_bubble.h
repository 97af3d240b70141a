#pragma once
// How an item falls: a bone or a blast knocks it loose (its body turns dynamic
// with a push up and to a side), and the item right below it, within one unit,
// falls with it, and so on down the column, each with a bubble sound. Below
// y = -5 it leaves its row for "Basura"; below y = -15 it is removed.
#include <cstdint>

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace vb {

class Body2D;
class CircleCollider2D;
class Collider;
class ElementoAleatorioSprite;

class FallBubble : public Component {
  VB_COMPONENT(FallBubble, Component)
 public:
  static constexpr float kLeaveRow = -5;
  static constexpr float kRemove = -15;
  // Length of the ray that finds the item below.
  static constexpr float kChainReach = 1;

  Handle<Object> Basura;
  // The last ray.
  RaycastHit hit;
  Handle<Body2D> rigidbody2D;
  Handle<CircleCollider2D> circleCollider2D;
  Handle<ElementoAleatorioSprite> elementoAleatorioSprite;
  // Numbers the items ("b1", "b2", ...).
  static std::int32_t x;

  // Drops the item below (and on down the column), with a bubble sound, then pushes this one.
  void Fall();
  // Whether the item has been knocked loose.
  bool fallen() const;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void pushLoose();
};

}  // namespace vb
