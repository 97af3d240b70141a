#pragma once
// What both fireworks controllers share: the sky rectangle between its top-left
// corner A and its bottom-right corner B, and the crowd's applause.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace vb {

class AudioSource;
class Object;
class SkeletonAnimation;

// Strictly inside the sky (borders excluded); false when a corner is missing.
bool insideSky(const Object* a, const Object* b, Vec2 p);
// A point held on the sky's edge when it is beyond it (the point itself when a corner is missing).
Vec2 clampToSky(const Object* a, const Object* b, Vec2 p);
// The applause once on a source (over whatever it plays), and the crowd cheering.
void applaud(AudioSource* source, const AudioClipRef& clip, SkeletonAnimation* crowd);

}  // namespace vb
