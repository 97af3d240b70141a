#pragma once
// A texture: RGBA pixels kept on the CPU side, uploaded to the current drawing
// device when first drawn (and again after the pixels change). Textures may be
// made before any device exists, and the null backend never uploads them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vb {

// How a texture is sampled when scaled.
enum class TextureFilter {
  Bilinear,  // smooth (the default)
  Point,     // nearest pixel
};

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // From straight-alpha RGBA pixels (4 bytes a pixel, rows top to bottom).
  // Sampling clamps at the edges.
  static std::shared_ptr<Texture> fromPixels(int width, int height, const std::uint8_t* rgba,
                                             TextureFilter filter = TextureFilter::Bilinear);
  // A texture of one colour per pixel (e.g. a 1xN gradient); colours row by row, top first.
  static std::shared_ptr<Texture> fromColors(int width, int height, const std::vector<Color>& colors,
                                             TextureFilter filter = TextureFilter::Bilinear);
  // Takes ownership of a surface (converted to RGBA32 when needed).
  static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, TextureFilter filter = TextureFilter::Bilinear);
  // Decodes a PNG (or any format SDL_image reads) held in memory; null when it is not an image.
  static std::shared_ptr<Texture> fromEncoded(const std::vector<unsigned char>& bytes,
                                              TextureFilter filter = TextureFilter::Bilinear);
  // A texture of this size whose pixels `make` produces when they are first needed (drawn
  // or read). A null surface or one of another size leaves the texture transparent.
  static std::shared_ptr<Texture> deferred(int width, int height, std::function<SDL_Surface*()> make,
                                           TextureFilter filter = TextureFilter::Bilinear);
  // False while the pixels of a deferred texture are still to be made.
  bool hasPixels() const { return surface_ != nullptr; }

  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // How the texture is sampled when scaled.
  TextureFilter filter() const { return filter_; }
  void setFilter(TextureFilter filter);

  // Straight-alpha RGBA pixel bytes, rows top to bottom (width * 4 bytes a row).
  const std::uint8_t* pixels() const;
  // Replaces a block of pixels (x, y from the top-left, rows of w * 4 bytes); uploaded when next drawn.
  void setPixels(int x, int y, int w, int h, const std::uint8_t* rgba);
  // Encodes the pixels as a PNG file; false (logged) on failure.
  bool savePng(const std::string& path) const;
  // Encodes the pixels as PNG bytes.
  bool encodePng(std::vector<unsigned char>& out) const;

  // The device texture for a renderer, created or refreshed as needed. Render room only.
  SDL_Texture* deviceTexture(SDL_Renderer* renderer, unsigned deviceId) const;

 private:
  Texture() = default;
  // Makes the pixels of a deferred texture.
  void ensurePixels() const;
  mutable SDL_Surface* surface_ = nullptr;  // RGBA32
  mutable std::function<SDL_Surface*()> make_;
  int width_ = 0, height_ = 0;
  TextureFilter filter_ = TextureFilter::Bilinear;
  mutable SDL_Texture* device_ = nullptr;
  mutable unsigned deviceId_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace vb
