/*
 * Poses a skeleton from keyed timelines at a given time. Each channel finds the key span around
 * that time, blends its two keys by the first key's curve and combines the result with the setup
 * pose; attachments switch without blending. Channels without keys are left as they are, both when
 * applying and when resetting, so a pose set elsewhere survives there. Keys must be sorted by
 * time, and timeline indices must fit the skeleton, since neither is checked.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace vb {

namespace {

float curveFactor(Curve curve, float t) {
  switch (curve) {
    case Curve::Stepped:
      return 0;
    case Curve::Smooth:
      // Eases in and out: a quarter of the way gives 0.0625 * 2.5 = 0.156, halfway gives 0.5.
      return t * t * (3 - 2 * t);
    case Curve::Linear:
      break;
  }
  return t;
}

// Index of the last key at or before `time`, and how far towards the next key.
template <class Key>
std::size_t findSpan(const std::vector<Key>& keys, float time, float& factor) {
  // Stays 0 on the early returns, which means "hold this key". `keys` must not be empty; the
  // callers check that first.
  factor = 0;
  if (time <= keys.front().time) return 0;
  // Finds the first key strictly later than `time`, so the one before it is current. With keys at
  // 0, 1, 1 and 2, time 1 gives index 2, the later of the equal pair.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  if (next == keys.end()) return keys.size() - 1;
  std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  // Key types without a curve keep factor 0 and are only ever selected, not blended.
  if constexpr (requires { keys[i].curve; }) {
    float span = keys[i + 1].time - keys[i].time;
    factor = span > 0 ? curveFactor(keys[i].curve, (time - keys[i].time) / span) : 0;
  }
  return i;
}

template <class Key, class V>
V sample(const std::vector<Key>& keys, float time, V fallback) {
  if (keys.empty()) return fallback;
  float f;
  std::size_t i = findSpan(keys, time, f);
  // Also covers the last key, where reading keys[i + 1] would run past the end.
  if (f <= 0) return keys[i].value;
  return lerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace

float sampleKeys(const std::vector<FloatKey>& keys, float time, float fallback) { return sample(keys, time, fallback); }
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 fallback) { return sample(keys, time, fallback); }
Color sampleKeys(const std::vector<ColorKey>& keys, float time, Color fallback) { return sample(keys, time, fallback); }

void Animation::apply(Skeleton& skeleton, float time) const {
  auto& bonesOut = skeleton.bones();
  for (const BoneTimeline& tl : bones) {
    Bone& b = bonesOut[tl.bone];
    const BoneData& setup = b.data();
    // Rotation and translation keys are offsets added to the setup pose, while scale keys multiply
    // it: a setup scale of 2 with a key of 1.5 gives 3.
    if (!tl.rotate.empty()) b.rotation = setup.rotation + sample(tl.rotate, time, 0.0f);
    if (!tl.translate.empty()) b.position = setup.position + sample(tl.translate, time, Vec2{});
    if (!tl.scale.empty()) {
      Vec2 s = sample(tl.scale, time, Vec2{1, 1});
      b.scale = {setup.scale.x * s.x, setup.scale.y * s.y};
    }
  }
  auto& slotsOut = skeleton.slots();
  for (const SlotTimeline& tl : slots) {
    SkeletonSlot& s = slotsOut[tl.slot];
    // Unlike bone keys, a colour key replaces the setup colour.
    if (!tl.color.empty()) s.color = sample(tl.color, time, s.data().color);
    if (!tl.attachment.empty()) {
      // Before the first key the setup attachment applies, so going back to an earlier time
      // restores it.
      const std::string* name = &s.data().attachment;
      if (time >= tl.attachment.front().time) {
        float unused;
        name = &tl.attachment[findSpan(tl.attachment, time, unused)].name;
      }
      // Compared by name first, so setAttachment runs only when the attachment changes, not on
      // each call.
      if (*name != s.attachmentName()) skeleton.setAttachment(tl.slot, *name);
    }
  }
}

void Animation::resetKeyed(Skeleton& skeleton) const {
  auto& bonesOut = skeleton.bones();
  for (const BoneTimeline& tl : bones) {
    Bone& b = bonesOut[tl.bone];
    if (!tl.rotate.empty()) b.rotation = b.data().rotation;
    if (!tl.translate.empty()) b.position = b.data().position;
    if (!tl.scale.empty()) b.scale = b.data().scale;
  }
  auto& slotsOut = skeleton.slots();
  for (const SlotTimeline& tl : slots) {
    SkeletonSlot& s = slotsOut[tl.slot];
    if (!tl.color.empty()) s.color = s.data().color;
    if (!tl.attachment.empty() && s.attachmentName() != s.data().attachment)
      skeleton.setAttachment(tl.slot, s.data().attachment);
  }
}

float Animation::lastKeyTime() const {
  float last = 0;
  auto see = [&](const auto& keys) {
    // Reads only the final key, which is the latest because keys are sorted. An animation without
    // keys gives 0.
    if (!keys.empty()) last = std::max(last, keys.back().time);
  };
  for (const BoneTimeline& tl : bones) {
    see(tl.rotate);
    see(tl.translate);
    see(tl.scale);
  }
  for (const SlotTimeline& tl : slots) {
    see(tl.attachment);
    see(tl.color);
  }
  return last;
}

}  // namespace vb
