#pragma once
// One petal of the sunflower: a sprite with a polygon collider and a body,
// static on the flower, dynamic once torn off.
#include "engine/core/world.h"

namespace vb {

class Body2D;
class PolygonCollider2D;
class SpriteRenderer;

class Petal : public Component {
  VB_COMPONENT(Petal, Component)
 public:
  // Found on the petal's own object.
  Handle<PolygonCollider2D> myCollider;
  Handle<Body2D> myRigidbody2D;
  Handle<SpriteRenderer> mySprite;
  // Local position and rotation about z (degrees) on the flower, and local scale, recorded at creation.
  Vec3 startPosition;
  float startAngle = 0;
  Vec3 startScale{1, 1, 1};
  // Torn off.
  bool isOnAir = false;

  // Back on the flower, opaque and static, with no tween left on it.
  void restart();

 protected:
  void onCreate() override;
};

}  // namespace vb
