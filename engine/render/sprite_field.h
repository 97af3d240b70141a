#pragma once
// Scene files name sprites by asset path: "sprite": "sprites/lamp.svg".
// Include in the .cpp that reflects a sprite field (after reflect_impl.h).
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static std::string read(const Json& j, std::shared_ptr<Sprite>& out, FieldReader&) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (!j.is_string()) return "expected the path of a sprite";
    std::string error;
    out = SpriteCache::global().load(j.get<std::string>(), error);
    return error;
  }
  static void copy(std::shared_ptr<Sprite>& to, const std::shared_ptr<Sprite>& from, const CopyRemapper&) { to = from; }
};

}  // namespace vb
