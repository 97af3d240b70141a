#pragma once
// Icons of the maker's apps from outside (a download or the device cache): PNG
// bytes are checked before they reach the decoder and turned into sprites of the
// whole image, pivot at the centre, 100 image pixels per world unit.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vb {
class Sprite;
class Texture;
}  // namespace vb

namespace vb::Model {

class AppIcon {
 public:
  // Largest icon file accepted, in bytes, and largest side, in pixels.
  static constexpr std::size_t MAX_BYTES = 512 * 1024;
  static constexpr int MAX_SIDE = 1024;

  // Decodes PNG bytes after checking the size, the signature and the stated image
  // size; null with the reason when they are not a usable icon.
  static std::shared_ptr<Texture> decode(const std::vector<unsigned char>& bytes, std::string* reason = nullptr);
  // A sprite showing the whole texture.
  static std::shared_ptr<Sprite> sprite(std::shared_ptr<Texture> texture, const std::string& name);
  // The cache file of a package in the data folder: the encoded identifier plus ".png".
  static std::string cacheFileName(const std::string& package);
};

}  // namespace vb::Model
