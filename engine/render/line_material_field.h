#pragma once
// Scene files write a line material as a sprite path, or as an object:
//   "material": "sprites/effects/soft_dot.svg"
//   "material": { "sprite": "sprites/rope.svg", "tint": "#FFD0D0" }
//   "material": { "tint": [1, 1, 1, 0.5] }
// Include in the .cpp that reflects such a field (after reflect_impl.h).
#include "engine/render/line_material.h"
#include "engine/render/sprite_field.h"

namespace vb {

template <>
struct FieldCodec<LineMaterial> {
  static std::string read(const Json& j, LineMaterial& out, FieldReader& reader) {
    if (j.is_null()) {
      out = LineMaterial{};
      return {};
    }
    if (j.is_string()) return FieldCodec<std::shared_ptr<Sprite>>::read(j, out.sprite, reader);
    if (!j.is_object()) return "expected the path of a sprite or { \"sprite\": ..., \"tint\": ... }";
    LineMaterial m;
    for (const auto& [key, value] : j.items()) {
      std::string e;
      if (key == "sprite")
        e = FieldCodec<std::shared_ptr<Sprite>>::read(value, m.sprite, reader);
      else if (key == "tint")
        e = readColor(value, m.tint);
      else
        e = "unknown member (expected sprite or tint)";
      if (!e.empty()) return key + ": " + e;
    }
    out = std::move(m);
    return {};
  }
  static void copy(LineMaterial& to, const LineMaterial& from, const CopyRemapper&) { to = from; }
};

}  // namespace vb
