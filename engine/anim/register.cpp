/*
 * Adds the animation components to the global component registry, then gives the animator a colour
 * getter and setter for three kinds of drawing component. The lambdas capture nothing, so they
 * depend on no object that could go away before they are called.
 */
#include "engine/anim/register.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/anim/tint_targets.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_graphic.h"

namespace vb {

void registerAnimComponents() {
  ComponentRegistry& r = ComponentRegistry::global();
  r.add<SkeletonAnimation>();
  r.add<SkeletonRenderer>();
  r.add<SkeletonGraphic>();
  r.add<SkeletonBone>();
  r.add<Animator>();
  // The getter returns the colour by value, so a caller can keep it as a starting colour while the
  // setter changes the component.
  addTintTarget<SpriteRenderer>([](const SpriteRenderer& s) { return s.color; },
                                [](SpriteRenderer& s, Color c) { s.color = c; });
  addTintTarget<UIGraphic>([](const UIGraphic& g) { return g.color; }, [](UIGraphic& g, Color c) { g.color = c; });
  addTintTarget<SkeletonRenderer>([](const SkeletonRenderer& s) { return s.color; },
                                  [](SkeletonRenderer& s, Color c) { s.color = c; });
}

}  // namespace vb
