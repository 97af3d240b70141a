#pragma once
// Sprites loaded by asset path ("sprites/lamp.svg", "sprites/ball.png"), each
// file once. SVG files are rasterised at their pixels per unit times the
// screen's scale. A sidecar "x.svg.json" may set "pixelsPerUnit" and "pivot".
#include <map>
#include <memory>
#include <string>

namespace vb {

class Sprite;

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

 private:
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  float scale_ = 1;
};

}  // namespace vb
