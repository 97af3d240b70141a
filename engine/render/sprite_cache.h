#pragma once
// Sprites loaded by asset path ("sprites/lamp.svg", "sprites/ball.png"), each
// file once. SVG files are rasterised at their pixels per unit times the
// screen's scale, when first drawn: their size is read from the root element's
// width, height or viewBox (a file whose size cannot be read so is rasterised at once). A sidecar "x.svg.json" may set
// "pixelsPerUnit" and "pivot". With a disk folder set, rasterised SVG pixels are kept there between runs, keyed by the
// file's content and the scale; a sprite found there reads its pixels only when first drawn, and an entry that does not
// check out is rasterised again.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vb {

class Sprite;
class Texture;

class SpriteCache {
 public:
  static SpriteCache& global();

  // The sprite of an asset file (path relative to the asset folder). Null when
  // the file is missing or broken; `error` then says why (nothing is logged).
  std::shared_ptr<Sprite> load(const std::string& assetPath, std::string& error);
  // As above, but logs the error line itself.
  std::shared_ptr<Sprite> load(const std::string& assetPath);
  // True when the path is already loaded.
  bool contains(const std::string& assetPath) const;
  // Forgets every sprite (sprites still held elsewhere stay valid).
  void clear();
  // Rasterisation scale for SVG files (the screen's scale); changing it clears the cache.
  void setScale(float scale);
  float scale() const { return scale_; }
  // Folder of the rasterised pixels kept between runs (created when first written); empty: none.
  void setDiskFolder(std::string folder) { diskFolder_ = std::move(folder); }
  const std::string& diskFolder() const { return diskFolder_; }
  // Rasterises SVG files at load, so that a file the rasteriser rejects fails there (asset checks).
  void setEager(bool eager) { eager_ = eager; }

 private:
  std::shared_ptr<Texture> svgTexture(const std::string& path, std::vector<unsigned char> bytes);

  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  float scale_ = 1;
  std::string diskFolder_;
  bool eager_ = false;
};

}  // namespace vb
