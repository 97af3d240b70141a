/*
 * Tests and clamps points against a rectangle whose corners are read anew on each call, so corners
 * that move count at once.
 */
#include "game/minigames/fireworks/sky.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace vb {

bool insideSky(const Object* a, const Object* b, Vec2 p) {
  if (!a || !b) return false;
  const Vec3 topLeft = a->transform().position(), bottomRight = b->transform().position();
  // y grows upwards: with A at (-2, 4) and B at (2, 0), (1, 3) is inside and (2, 3), on the
  // border, is not.
  return p.x > topLeft.x && p.x < bottomRight.x && p.y < topLeft.y && p.y > bottomRight.y;
}

Vec2 clampToSky(const Object* a, const Object* b, Vec2 p) {
  if (!a || !b) return p;
  const Vec3 topLeft = a->transform().position(), bottomRight = b->transform().position();
  if (p.x <= topLeft.x)
    p.x = topLeft.x;
  else if (p.x >= bottomRight.x)
    p.x = bottomRight.x;
  if (p.y >= topLeft.y)
    p.y = topLeft.y;
  else if (p.y <= bottomRight.y)
    p.y = bottomRight.y;
  return p;
}

void applaud(AudioSource* source, const AudioClipRef& clip, SkeletonAnimation* crowd) {
  if (source && clip) source->playOneShot(clip);
  // When the applause animation cannot be set, idle is not queued either.
  if (crowd && crowd->setAnimation(0, "applause", false)) crowd->addAnimation(0, "idle", true);
}

}  // namespace vb
