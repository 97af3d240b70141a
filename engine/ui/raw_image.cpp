#include "engine/ui/raw_image.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace vb {

// A scene file names the texture by the path of an image in the asset folder.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string read(const Json& j, std::shared_ptr<Texture>& out, FieldReader&) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (!j.is_string()) return "expected the path of an image";
    std::string error;
    std::shared_ptr<Sprite> s = SpriteCache::global().load(j.get<std::string>(), error);
    if (!s) return error;
    out = s->texture;
    return {};
  }
  static void copy(std::shared_ptr<Texture>& to, const std::shared_ptr<Texture>& from, const CopyRemapper&) {
    to = from;
  }
};

VB_REFLECT(UIRawImage) { r.field("texture", &UIRawImage::texture).field("uvRect", &UIRawImage::uvRect); }

bool UIRawImage::meshBounds(Rect& local) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  local = rt->rect();
  return true;
}

void UIRawImage::populateMesh(UIMesh& mesh, float) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color32 c = Color32::from(drawColor());
  const Texture* tex = texture.get();
  // The mesh's texture coordinates run down from the top of the texture.
  mesh.addRect(tex, rt->rect(), {uvRect.x, 1 - uvRect.y - uvRect.h, uvRect.w, uvRect.h}, c);
}

}  // namespace vb
