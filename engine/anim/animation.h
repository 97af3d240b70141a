#pragma once
// A named animation: keyed values of bones and slots over time. Bone values are
// relative to the setup pose: rotations and translations add to it, scales
// multiply it. Slot keys set the attachment and the colour outright.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vb {

class Skeleton;

// How a key moves to the next one.
enum class Curve {
  Linear,   // straight interpolation
  Stepped,  // holds this key's value until the next key
  Smooth,   // eases in and out (a smoothstep)
};

struct FloatKey {
  float time = 0;  // seconds from the start of the animation
  float value = 0;
  Curve curve = Curve::Linear;  // towards the next key
};

struct Vec2Key {
  float time = 0;  // seconds
  Vec2 value;
  Curve curve = Curve::Linear;  // towards the next key
};

struct ColorKey {
  float time = 0;  // seconds
  Color value;
  Curve curve = Curve::Linear;  // towards the next key
};

struct AttachmentKey {
  float time = 0;    // seconds
  std::string name;  // empty: the slot shows nothing
};

struct BoneTimeline {
  int bone = -1;                   // index in the skeleton data
  std::vector<FloatKey> rotate;    // degrees added to the setup rotation
  std::vector<Vec2Key> translate;  // world units added to the setup position
  std::vector<Vec2Key> scale;      // factors of the setup scale
};

struct SlotTimeline {
  int slot = -1;                          // index in the skeleton data
  std::vector<AttachmentKey> attachment;  // the attachment shown, by name
  std::vector<ColorKey> color;            // the slot colour
};

class Animation {
 public:
  // The name scenes and code play it by ("idle", "Dance-3").
  std::string name;
  // Length of one cycle in seconds.
  float duration = 0;
  // Keyed bones and slots, at most one timeline each.
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;

  // Poses the skeleton at `time` seconds into the animation (clamped to its keys).
  void apply(Skeleton& skeleton, float time) const;
  // Puts back the setup values of everything this animation keys.
  void resetKeyed(Skeleton& skeleton) const;
  // The time of the last key.
  float lastKeyTime() const;
};

// The value of a key list at `time`; `fallback` when the list is empty.
float sampleKeys(const std::vector<FloatKey>& keys, float time, float fallback);
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 fallback);
Color sampleKeys(const std::vector<ColorKey>& keys, float time, Color fallback);

}  // namespace vb
