/*
 * Repeats a wait and a sine-shaped hop above the position recorded on enabling. The routine is
 * started by name, so the name must match the reflected method.
 */
#include "game/demo/demo_hop.h"

#include <cmath>

#include "engine/scene/reflect_impl.h"

namespace vb::demo {

VB_REFLECT(DemoHop) {
  r.field("height", &DemoHop::height)
      .field("interval", &DemoHop::interval)
      .field("hopTime", &DemoHop::hopTime)
      .method("hop", &DemoHop::hop);
}

void DemoHop::onEnable() {
  rest_ = transform().localPosition();
  startRoutine("hop");
}

Routine DemoHop::hop() {
  for (;;) {
    co_await wait(interval);
    float t = 0;
    while (t < hopTime) {
      t += world().time().deltaTime;
      // Capped at 1 so that a long frame cannot dip below rest; halfway, sin(pi / 2) gives the
      // full height.
      float k = std::min(t / hopTime, 1.0f);
      transform().setLocalPosition(rest_ + Vec3{0, height * std::sin(k * kPi), 0});
      co_await nextFrame();
    }
    transform().setLocalPosition(rest_);
  }
}

}  // namespace vb::demo
