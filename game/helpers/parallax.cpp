/*
 * Moves a sprite, or a strip of its copies, along one axis and sends whatever passes one screen
 * edge back in at the other. Creation measures the sprite and the screen and sets the two wrap
 * coordinates; the first enable builds the strip and starts the motion; each update then advances
 * and wraps. If measuring fails, measured_ stays false and the later stages do nothing, even after
 * play(). The view is measured once, so later camera moves or resizes do not shift the wrap
 * coordinates.
 */
#include "game/helpers/parallax.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::Helpers::Parallax::ParallaxOrientation, "X", "Y");
VB_ENUM_NAMES(vb::Helpers::Parallax::ParallaxType, "simple", "complete");

namespace vb::Helpers {

namespace {
// Set while a strip's copies are being made, so the copies' own Parallax stays idle.
bool makingCopies = false;
}  // namespace

VB_REFLECT(Parallax) {
  r.field("parallaxOrientation", &Parallax::parallaxOrientation)
      .field("parallaxType", &Parallax::parallaxType)
      .field("velocity", &Parallax::velocity)
      .field("reverse", &Parallax::reverse)
      .field("autoplay", &Parallax::autoplay)
      .field("autorestart", &Parallax::autorestart)
      .method("play", &Parallax::play)
      .method("stop", &Parallax::stop)
      .method("setVelocity", &Parallax::setVelocity)
      .method("setInitPosition", &Parallax::setInitPosition);
}

void Parallax::onCreate() {
  if (makingCopies) {
    isCopy_ = true;
    return;
  }
  const std::string who = "Parallax on '" + object().name() + "'";
  Renderer* renderer = object().getComponent<Renderer>();
  Rect bounds = renderer ? renderer->boundsWorld() : Rect{};
  width = bounds.w;
  height = bounds.h;
  direction = reverse ? 1 : -1;
  Camera* camera = Camera::main();
  if (!camera) {
    Log::warning(who + ": no main camera; it stays still");
    return;
  }
  pointA = camera->screenToWorld({0, 0}).xy();
  pointB = camera->screenToWorld({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}).xy();
  screenWidth = pointB.x - pointA.x;
  screenHeight = pointB.y - pointA.y;
  if (parallaxOrientation == ParallaxOrientation::X) {
    if (width <= 0) {
      Log::warning(who + ": its renderer has no width; it stays still and makes no copies");
      return;
    }
    // Enough tiles to span the screen plus one spare to cover the gap while another wraps. A
    // 20-unit screen and a 6-unit sprite give ceil(3.33) + 1 = 5.
    quantity = static_cast<int>(std::ceil(screenWidth / width)) + 1;
    // Both coordinates are sprite centres half a sprite beyond the edge, so wrapping happens out
    // of view. With x from -10 to 10, width 6 and reverse off, tiles enter at 13 and leave at -13.
    originPosition = reverse ? pointA.x - width / 2 : pointB.x + width / 2;
    limitPosition = reverse ? pointB.x + width / 2 : pointA.x - width / 2;
  } else if (parallaxOrientation == ParallaxOrientation::Y) {
    if (height <= 0) {
      Log::warning(who + ": its renderer has no height; it stays still and makes no copies");
      return;
    }
    quantity = static_cast<int>(std::ceil(screenHeight / height)) + 1;
    originPosition = reverse ? pointA.y - height / 2 : pointB.y + height / 2;
    limitPosition = reverse ? pointB.y + height / 2 : pointA.y - height / 2;
  } else {
    Log::error(who + ": Select orientation");
    return;
  }
  measured_ = true;
}

void Parallax::onEnable() {
  if (isCopy_ || initialised_) return;
  initialised_ = true;
  if (!measured_) return;
  if (parallaxType == ParallaxType::complete) {
    const Vec3 at = transform().position();
    const float angle = transform().rotationZ();
    makingCopies = true;
    for (int k = 0; k < quantity; ++k) {
      Vec3 p = at;
      // Tile 0 sits at the entry point and later ones lie further along the direction of travel.
      // In the same example the centres are 13, 7, 1, -5 and -11, so the last tile is the first to
      // leave.
      float c = originPosition + size() * static_cast<float>(direction) * static_cast<float>(k);
      (parallaxOrientation == ParallaxOrientation::X ? p.x : p.y) = c;
      Object* copy = instantiate(object(), p, angle);
      if (!copy) continue;
      if (auto* own = copy->getComponent<Parallax>()) own->destroy();
      tiles.emplace_back(copy);
    }
    makingCopies = false;
    // Only the copies are drawn from here on. This waits until after the loop because the copies
    // are cloned from this object.
    if (Renderer* renderer = object().getComponent<Renderer>()) renderer->setEnabled(false);
  }
  if (autoplay) state = MOVE;
}

float Parallax::coordinate(const Object& o) const {
  Vec3 p = o.transform().position();
  return parallaxOrientation == ParallaxOrientation::X ? p.x : p.y;
}

void Parallax::setCoordinate(Object& o, float value) const {
  Vec3 p = o.transform().position();
  (parallaxOrientation == ParallaxOrientation::X ? p.x : p.y) = value;
  o.transform().setPosition(p);
}

// The sign of direction picks which side of the limit counts as passed. X includes the limit
// itself, while Y needs a value beyond it.
bool Parallax::passedLimit(float value) const {
  const bool onX = parallaxOrientation == ParallaxOrientation::X;
  if (direction < 0) return onX ? value <= limitPosition : value < limitPosition;
  return onX ? value >= limitPosition : value > limitPosition;
}

void Parallax::setInitPosition() { setCoordinate(object(), originPosition); }

void Parallax::onUpdate() {
  if (isCopy_ || !measured_ || state != MOVE) return;
  const float advance = velocity * world().time().deltaTime * static_cast<float>(direction);
  if (parallaxType == ParallaxType::simple) {
    if (passedLimit(coordinate(object()))) {
      setCoordinate(object(), originPosition);
      // The step below still runs in this frame, so the sprite stops just inside the entry point
      // and a later play() carries on from there.
      if (!autorestart) state = STOP;
    }
    setCoordinate(object(), coordinate(object()) + advance);
    return;
  }
  const std::size_t n = tiles.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object* tile = tiles[i].get();
    if (!tile) continue;
    if (passedLimit(coordinate(*tile))) {
      // The next index is the tile directly behind in the direction of travel's reverse order:
      // tile 0 follows the last one, closing the ring.
      const std::size_t j = (i + 1) % n;
      Object* next = tiles[j].get();
      // One tile size behind that neighbour rather than at originPosition, so a frame's overshoot
      // opens no gap. If tile 0 is at 10.9, the last tile goes to 16.9. The fixed entry point
      // serves only when the neighbour is gone.
      float behind = next ? coordinate(*next) - size() * static_cast<float>(direction) : originPosition;
      setCoordinate(*tile, behind);
      // The loop goes on, so the remaining tiles finish this frame's step and the strip stays
      // evenly spaced.
      if (!autorestart) state = STOP;
      // Behind copy 0, which has already moved this frame: moving again would open a seam.
      if (j < i && next) continue;
    }
    setCoordinate(*tile, coordinate(*tile) + advance);
  }
}

}  // namespace vb::Helpers
