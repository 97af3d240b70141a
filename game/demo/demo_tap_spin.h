#pragma once
// Demonstration: tapping the object's sprite makes it spin, pulse and tint, and
// updates a text that counts the taps.
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"

namespace vb::demo {

class DemoTapSpin : public Component {
  VB_COMPONENT(DemoTapSpin, Component)
 public:
  Handle<TextRenderer> label;  // shows the count; may be empty
  float spinTime = 0.6f;       // seconds for one turn

 protected:
  void onUpdate() override;

 private:
  bool hit(Vec2 pixels) const;
  void react();
  int taps_ = 0;
};

}  // namespace vb::demo
