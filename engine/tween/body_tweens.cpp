// Tweens of a physics body's position and rotation, through BodyTweenHooks.
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/body_hooks.h"
#include "engine/tween/tween.h"

namespace vb {

namespace {

// The pointer is borrowed: nothing here keeps the body alive. Both calls look the hooks up afresh,
// so a hook replaced in the middle of a tween takes effect on the next read or write.
struct BodyPosition {
  Component* body;
  Vec2 get() const { return BodyTweenHooks::global().position(*body); }
  void set(Vec2 v) const { BodyTweenHooks::global().moveTo(*body, v); }
};

struct BodyRotation {
  Component* body;
  float get() const { return BodyTweenHooks::global().rotation(*body); }
  void set(float v) const { BodyTweenHooks::global().rotateTo(*body, v); }
};

// The empty Tween returned here has no node, and the setters and controls of TweenHandle test for
// that first, so a caller can go on chaining options without a check.
Tween missingHooks(Component& body, const char* what) {
  Log::error(std::string("tween (") + what + ") of '" + body.object().name() +
             "': no physics hooks are set (BodyTweenHooks); not started");
  return Tween();
}

}  // namespace

BodyTweenHooks& BodyTweenHooks::global() {
  static BodyTweenHooks hooks;
  return hooks;
}

Tween Tween::bodyMoveTo(Component& body, Vec2 end, float duration) {
  const auto& hooks = BodyTweenHooks::global();
  // BodyPosition calls both hooks without testing them, so both must be set before a node is made.
  // The rotation hooks are not needed for a move.
  if (!hooks.position || !hooks.moveTo) return missingHooks(body, "body move");
  TweenTarget target(body);
  auto node = std::make_shared<detail::ValueNode<Vec2, BodyPosition>>(target, BodyPosition{&body}, end);
  return adopt<Vec2>(target, std::move(node), end, duration, "body move");
}

// BodyRotation has no resolveEnd, so nothing here turns the end angle to the shorter way round, as
// Rotation does for transforms.
Tween Tween::bodyRotateTo(Component& body, float degrees, float duration) {
  const auto& hooks = BodyTweenHooks::global();
  if (!hooks.rotation || !hooks.rotateTo) return missingHooks(body, "body rotate");
  TweenTarget target(body);
  auto node = std::make_shared<detail::ValueNode<float, BodyRotation>>(target, BodyRotation{&body}, degrees);
  return adopt<float>(target, std::move(node), degrees, duration, "body rotate");
}

}  // namespace vb
