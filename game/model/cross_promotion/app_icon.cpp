/*
 * Turns PNG bytes from outside into a texture and a sprite, and names the file they are cached in.
 * The header's stated size is checked before the decoder runs, so an oversized image is refused
 * without being decoded. No state is kept between calls.
 */
#include "game/model/cross_promotion/app_icon.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/model/cross_promotion/offer_list.h"

namespace vb::Model {

namespace {

// PNG numbers put the highest byte first: 00 00 01 00 gives 256. Widening before the shift keeps a
// top byte of 0x80 or more out of a signed int's sign bit.
std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::shared_ptr<Texture> AppIcon::decode(const std::vector<unsigned char>& bytes, std::string* reason) {
  auto fail = [&](const char* why) -> std::shared_ptr<Texture> {
    if (reason) *reason = why;
    return nullptr;
  };
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() > MAX_BYTES) return fail("the file is too large");
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 33 || !std::equal(signature, signature + 8, bytes.begin()) ||
      std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
    return fail("not a PNG image");
  // Reads up to offset 23, which the 33-byte minimum above keeps in range.
  std::uint32_t width = bigEndian32(&bytes[16]), height = bigEndian32(&bytes[20]);
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return fail("the image size is out of range");
  std::shared_ptr<Texture> texture = Texture::fromEncoded(bytes);
  if (!texture) return fail("the image does not decode");
  if (texture->width() != static_cast<int>(width) || texture->height() != static_cast<int>(height))
    return fail("the image does not decode to its stated size");
  return texture;
}

std::shared_ptr<Sprite> AppIcon::sprite(std::shared_ptr<Texture> texture, const std::string& name) {
  return Sprite::fromTexture(std::move(texture), {}, {0.5f, 0.5f}, 100, name);
}

std::string AppIcon::cacheFileName(const std::string& package) { return OfferList::urlEncode(package) + ".png"; }

}  // namespace vb::Model
