// Tweens of sprite colours and camera sizes. The target is the component.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace vb {

namespace {

struct SpriteColor {
  SpriteRenderer* sprite;
  Color get() const { return sprite->color; }
  void set(Color c) const { sprite->color = c; }
};

// Writes alpha alone and leaves the other channels as they are. SpriteColor writes the whole
// Color, so a fade and a colour tween running on one sprite both write alpha.
struct SpriteAlpha {
  SpriteRenderer* sprite;
  float get() const { return sprite->color.a; }
  void set(float a) const { sprite->color.a = a; }
};

struct OrthoSize {
  Camera* camera;
  float get() const { return camera->orthographicSize; }
  void set(float s) const { camera->orthographicSize = s; }
};

// T comes from the end value and must match what the accessor's get and set use. One key built
// from the component goes both to the node and to adopt, so both refer to the same target.
template <class T, class Access>
Tween make(Component& target, Access access, T end, float duration, const char* what) {
  TweenTarget key(target);
  auto node = std::make_shared<detail::ValueNode<T, Access>>(key, access, end);
  return Tween::adopt<T>(key, std::move(node), end, duration, what);
}

}  // namespace

Tween Tween::colorTo(SpriteRenderer& sprite, Color end, float duration) {
  return make(sprite, SpriteColor{&sprite}, end, duration, "sprite colour");
}

// The alpha goes in as given; no range is enforced here.
Tween Tween::fadeTo(SpriteRenderer& sprite, float alpha, float duration) {
  return make(sprite, SpriteAlpha{&sprite}, alpha, duration, "sprite fade");
}

Tween Tween::orthoSizeTo(Camera& camera, float size, float duration) {
  return make(camera, OrthoSize{&camera}, size, duration, "camera size");
}

}  // namespace vb
