/*
 * Checks each frame for new touches and mouse presses on the sprite's world bounds, and answers
 * each hit by restarting the animation and counting it. Without input, a main camera or a sprite
 * nothing reacts.
 */
#include "game/demo/demo_tap_spin.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb::demo {

VB_REFLECT(DemoTapSpin) { r.field("label", &DemoTapSpin::label).field("spinTime", &DemoTapSpin::spinTime); }

void DemoTapSpin::onUpdate() {
  Input* input = Input::of(world());
  if (!input) return;
  for (const Touch& t : input->touches())
    if (t.phase == TouchPhase::Began && hit(t.position)) react();
  if (input->mouseButtonDown() && hit(input->mousePosition())) react();
}

bool DemoTapSpin::hit(Vec2 pixels) const {
  Camera* camera = Camera::main();
  auto* sprite = object().getComponent<SpriteRenderer>();
  if (!camera || !sprite) return false;
  Vec3 p = camera->screenToWorld(pixels);
  return sprite->boundsWorld().contains(p.xy());
}

void DemoTapSpin::react() {
  ++taps_;
  Transform& t = transform();
  // A tap may come in mid-animation: the running tweens are removed and the pose reset, so that
  // the new ones start from no rotation and scale 1, not from a half-finished state.
  Tween::killTweensOf(t);
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalScale(1.0f);
  Tween::localRotateTo(t, {0, 0, -360}, spinTime, RotateMode::FastBeyond360).ease(Ease::OutBack);
  // Two loops of half the time, out and back: with 0.6 seconds, 0.3 up to 1.25 and 0.3 down to 1.
  Tween::scaleTo(t, 1.25f, spinTime / 2).ease(Ease::InOutSine).loops(2, LoopType::Yoyo);
  if (auto* sprite = object().getComponent<SpriteRenderer>()) {
    // The count picks the tint in turn: tap 1 gives the second entry, tap 4 wraps to the first,
    // white.
    static const Color tints[] = {{1, 1, 1, 1}, {1, 0.75f, 0.8f, 1}, {0.8f, 1, 0.75f, 1}, {0.75f, 0.85f, 1, 1}};
    Tween::colorTo(*sprite, tints[taps_ % 4], spinTime);
  }
  if (TextRenderer* text = label.get())
    text->text = taps_ == 1 ? "Yay! 1 tap" : "Yay! " + std::to_string(taps_) + " taps";
}

}  // namespace vb::demo
