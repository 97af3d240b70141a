/*
 * Keeps a Box2D joint in step with the component's fields. sync releases the joint when the bodies
 * are not ready, rebuilds it when a field fixed at creation has changed, and otherwise just passes
 * on the live settings. Subclasses supply create, applyLive and their own change check.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Joint2D) {
  r.field("connectedBody", &Joint2D::connectedBody)
      .field("enableCollision", &Joint2D::enableCollision)
      .field("anchor", &Joint2D::anchor)
      .field("connectedAnchor", &Joint2D::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
}

Joint2D::~Joint2D() {
  if (system_) system_->removeJoint(*this);
}

PhysicsSystem* Joint2D::system() const {
  if (!system_) system_ = &PhysicsSystem::of(world());
  return system_;
}

void Joint2D::onEnable() { system()->addJoint(*this); }

void Joint2D::onDisable() {
  if (system_) system_->removeJoint(*this);
}

Body2D* Joint2D::body() const { return object().getComponent<Body2D>(); }

void Joint2D::setConnectedBody(Body2D* other) {
  connectedBody = Handle<Body2D>(other);
  if (!registered_ || !system_) return;
  // Both bodies are brought up to date first, because sync builds a joint only between bodies that
  // already exist in Box2D.
  if (Body2D* own = body()) own->syncNow();
  if (other) other->syncNow();
  sync();
}

bool Joint2D::wantsJoint(const Body2D* own, const Body2D* other) const { return own != other; }

void Joint2D::release() {
  if (joint_ && system_) system_->world_->DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint2D::sync() {
  Body2D* own = body();
  Body2D* other = connectedBody.get();
  bool ownReady = own && own->registered_ && own->b2_;
  bool otherReady = !other || (other->registered_ && other->b2_);
  if (!ownReady || !otherReady || !wantsJoint(own, other)) {
    release();
    return;
  }
  // connectedAnchor is compared only when it is set by hand; in automatic mode the build below
  // writes it itself.
  bool changed = !joint_ || builtOwn_ != own || builtOther_ != other || builtToWorld_ != (other == nullptr) ||
                 anchor != builtAnchor_ || enableCollision != builtCollision_ ||
                 autoConfigureConnectedAnchor != builtAuto_ ||
                 (!autoConfigureConnectedAnchor && connectedAnchor != builtConnectedAnchor_) || structureChanged();
  if (changed) {
    release();
    Vec2 ownWorld = own->transform().transformPoint(Vec3(anchor)).xy();
    Vec2 otherWorld;
    if (autoConfigureConnectedAnchor) {
      otherWorld = ownWorld;
      Vec3 local;
      // The computed anchor is written back to the field. With own at (3, 0), anchor (1, 0) and
      // other at (10, 0), all unrotated and unscaled, the shared point is (4, 0) and
      // connectedAnchor becomes (-6, 0).
      if (!other)
        connectedAnchor = ownWorld;
      else if (other->transform().inverseTransformPoint(Vec3(ownWorld), local))
        connectedAnchor = local.xy();
    } else {
      otherWorld = other ? other->transform().transformPoint(Vec3(connectedAnchor)).xy() : connectedAnchor;
    }
    if (!isFinite(ownWorld) || !isFinite(otherWorld)) {
      // joint_ stays null after this, so each later sync tries again; the flag limits the warning
      // to one until the anchors are finite again.
      if (!warned_) Log::warning("physics: " + quoted(object()) + ": joint anchors are not finite numbers");
      warned_ = true;
      return;
    }
    warned_ = false;
    // Without a connected body, the system's ground body takes the other end.
    b2Body* otherBody = other ? other->b2_ : system_->ground_;
    joint_ = create(*system_->world_, own->b2_, otherBody, ownWorld, otherWorld);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // Recorded only after a successful create, so a failed one is tried again at the next sync.
    builtOwn_ = own;
    builtOther_ = other;
    builtToWorld_ = other == nullptr;
    builtAnchor_ = anchor;
    builtConnectedAnchor_ = connectedAnchor;
    builtCollision_ = enableCollision;
    builtAuto_ = autoConfigureConnectedAnchor;
    markBuilt();
  }
  applyLive(*joint_);
}

}  // namespace vb
