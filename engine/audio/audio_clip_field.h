#pragma once
// Scene files name clips by their path under the asset folder:
//   { "type": "AudioSource", "clip": "sounds/pop.ogg", "loop": true }
// Include this (after reflect_impl.h) in the .cpp of a component with clip fields.
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

template <>
struct FieldCodec<AudioClipRef> : FieldCodecCopyAssign<AudioClipRef> {
  static std::string read(const Json& j, AudioClipRef& out, FieldReader&) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (!j.is_string()) return "expected the path of a sound file";
    std::string path = j.get<std::string>(), error;
    AudioClipRef clip = loadAudioClip(path, &error);
    if (!clip) return "cannot load sound '" + path + "': " + error;
    out = std::move(clip);
    return {};
  }
};

}  // namespace vb
