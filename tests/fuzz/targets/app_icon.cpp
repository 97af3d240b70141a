// A downloaded or cached icon of another app: the checks before the decoder, the
// decoder, and the sprite made of it.
#include "game/model/cross_promotion/app_icon.h"

#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(app_icon) {
  std::vector<unsigned char> bytes(data, data + size);
  std::string reason;
  if (auto texture = vb::Model::AppIcon::decode(bytes, &reason)) vb::Model::AppIcon::sprite(texture, "fuzz");
}
