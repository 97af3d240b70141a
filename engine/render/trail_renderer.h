#pragma once
// A trail behind a moving object: the object's world position is recorded each
// frame once it has moved far enough, every point lasts `time` seconds, and the
// trail is drawn from the object (start values) to the oldest point (end values),
// narrowing and fading with the points' age.
#include <vector>

#include "engine/render/line_geometry.h"
#include "engine/render/line_material.h"
#include "engine/render/renderer.h"

namespace vb {

class TrailRenderer : public Renderer {
  VB_COMPONENT(TrailRenderer, Renderer)
 public:
  // Seconds a point of the trail lasts; 0 or less draws no trail.
  float time = 1;
  // World units the object must move before a new point is recorded.
  float minVertexDistance = 0.1f;
  // Full width at the object and at the oldest point, world units.
  float startWidth = 1;
  float endWidth = 0;
  // Colour at the object and at the oldest point.
  Color startColor = Color::white();
  Color endColor = Color::white().withAlpha(0);
  // Vertices added on the outside of each corner to round it (all of them at turns of 90
  // degrees or more, proportionally fewer, at least one, at gentler turns); 0 mitres corners.
  int numCornerVertices = 0;
  // Vertices on each end to round it; 0 cuts the ends square.
  int numCapVertices = 0;
  // While false no points are added and the trail runs out behind the object.
  bool emitting = true;
  // Texture and tint.
  LineMaterial material;

  // Forgets every point: the trail starts again from where the object is.
  void clear() { points_.clear(); }
  // Recorded points (the object's current position is not one of them until it is recorded).
  int positionCount() const { return static_cast<int>(points_.size()); }
  // A recorded point in world units, oldest first.
  Vec3 getPosition(int index) const;

  // The trail's triangles in world units at the current game time.
  const LineMesh& buildMesh();

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  struct Point {
    Vec3 position;  // world units
    double born;    // game seconds
  };
  void dropExpired(double now);

  std::vector<Point> points_;  // oldest first
  std::vector<LinePoint> linePoints_;
  LineMesh mesh_;
};

}  // namespace vb
