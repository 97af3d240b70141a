// Tweens of an audio source's volume. The target is the source.
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

namespace vb {

namespace {

struct Volume {
  AudioSource* source;
  float get() const { return source->volume; }
  void set(float v) const { source->volume = v; }
};

}  // namespace

Tween Tween::volumeTo(AudioSource& source, float volume, float duration) {
  TweenTarget target(source);
  auto node = std::make_shared<detail::ValueNode<float, Volume>>(target, Volume{&source}, volume);
  return adopt<float>(target, std::move(node), volume, duration, "volume");
}

}  // namespace vb
