/*
 * Keeps an image as an RGBA32 surface in memory and mirrors it to one drawing device at a time.
 * The factories end in fromSurface(), except deferred(), which stores a function that
 * ensurePixels() runs at the first access to the pixels. Changes are made to the surface and set
 * dirty_; deviceTexture() then uploads them at the next draw. The device copy is tagged with its
 * device's id, so it can be rebuilt for another device and is not destroyed after its own has
 * gone.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace vb {
namespace {

SDL_ScaleMode scaleModeOf(TextureFilter f) {
  return f == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Writes into a growing byte buffer.
size_t writeToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // encodePng() puts the address of its output vector in data1.
  auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // SDL expects the number of items written, not bytes; a smaller number would signal a failed
  // write.
  return count;
}

}  // namespace

Texture::~Texture() {
  // Destroying an SDL renderer frees its textures, so the handle may be destroyed only while its
  // device is alive.
  if (device_ && deviceAlive(deviceId_)) SDL_DestroyTexture(device_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Copied row by row because the surface's pitch may be larger than width * 4, while the source
  // rows are packed.
  if (rgba)
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width * 4,
                  static_cast<size_t>(width) * 4);
  return fromSurface(s, filter);
}

std::shared_ptr<Texture> Texture::fromColors(int width, int height, const std::vector<Color>& colors,
                                             TextureFilter filter) {
  // Colours beyond width * height are ignored; too few give null.
  if (width <= 0 || height <= 0 || colors.size() < static_cast<size_t>(width) * height) return nullptr;
  std::vector<std::uint8_t> bytes(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    bytes[i * 4 + 0] = colors[i].r8();
    bytes[i * 4 + 1] = colors[i].g8();
    bytes[i * 4 + 2] = colors[i].b8();
    bytes[i * 4 + 3] = colors[i].a8();
  }
  return fromPixels(width, height, bytes.data(), filter);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, TextureFilter filter) {
  if (!surface) return nullptr;
  // RGBA32 means the byte order R, G, B, A on any platform, which the byte copies in this class
  // rely on. The surface passed in is consumed even when the conversion fails.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = surface;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->filter_ = filter;
  return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(const std::vector<unsigned char>& bytes, TextureFilter filter) {
  if (bytes.empty()) return nullptr;
  // SDL reads the caller's bytes in place without copying them. That is enough here, since
  // decoding ends and the stream is closed before this returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return fromSurface(IMG_Load_RW(rw, 1), filter);
}

std::shared_ptr<Texture> Texture::deferred(int width, int height, std::function<SDL_Surface*()> make,
                                           TextureFilter filter) {
  // The size must be known up front, because width() and height() answer before the pixels exist.
  if (width <= 0 || height <= 0 || !make) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->filter_ = filter;
  t->make_ = std::move(make);
  return t;
}

// Has to run before surface_ is touched. It is const, with mutable members, so that reading or
// drawing a const texture can trigger it.
void Texture::ensurePixels() const {
  if (surface_) return;
  SDL_Surface* made = make_ ? make_() : nullptr;
  // Dropped after its one run, which also releases whatever the function captured.
  make_ = nullptr;
  if (made && made->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(made);
    made = converted;
  }
  // The size was already promised to callers, so an image of another size is rejected rather than
  // changing it.
  if (made && (made->w != width_ || made->h != height_)) {
    Log::error("texture: made " + std::to_string(made->w) + "x" + std::to_string(made->h) + " pixels, not " +
               std::to_string(width_) + "x" + std::to_string(height_) + "; left transparent");
    SDL_FreeSurface(made);
    made = nullptr;
  }
  if (!made) {
    made = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (made) SDL_memset(made->pixels, 0, static_cast<size_t>(made->pitch) * made->h);
  }
  surface_ = made;
  dirty_ = true;
}

// The filter is a property of the device texture, so a live one is switched at once without a new
// upload; later ones take filter_ when created.
void Texture::setFilter(TextureFilter filter) {
  filter_ = filter;
  if (device_ && deviceAlive(deviceId_)) SDL_SetTextureScaleMode(device_, scaleModeOf(filter));
}

const std::uint8_t* Texture::pixels() const {
  ensurePixels();
  return static_cast<const std::uint8_t*>(surface_->pixels);
}

void Texture::setPixels(int x, int y, int w, int h, const std::uint8_t* rgba) {
  // Clip the block to the texture, keeping the source rows aligned.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // With x = -2 and w = 5 on a texture 10 wide, columns 0..2 are written, and each source row of 5
  // pixels is read from its third.
  int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x1 <= x0 || y1 <= y0 || !rgba) return;
  // Comes after the clip test, so a block that misses the texture does not force deferred pixels
  // to be made.
  ensurePixels();
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    std::uint8_t* dst = static_cast<std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x0 * 4;
    std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
  }
  dirty_ = true;
}

bool Texture::savePng(const std::string& path) const {
  ensurePixels();
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::error("cannot write the image '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

bool Texture::encodePng(std::vector<unsigned char>& out) const {
  out.clear();
  ensurePixels();
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->write = writeToVector;
  // The target can only be appended to: size and seek report failure, and read returns nothing.
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Called by IMG_SavePNG_RW, whose last argument asks it to close the stream; this is where the
  // SDL_RWops is freed.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  int rc = IMG_SavePNG_RW(surface_, rw, 1);
  return rc == 0 && !out.empty();
}

// Reuses the copy when the device id matches, refreshing it if dirty, and otherwise replaces it.
// The texture keeps ownership of the result, which is null when creation fails; the next call then
// tries again.
SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer, unsigned deviceId) const {
  ensurePixels();
  if (device_ && deviceId_ == deviceId) {
    if (dirty_) {
      SDL_UpdateTexture(device_, nullptr, surface_->pixels, surface_->pitch);
      dirty_ = false;
    }
    return device_;
  }
  // Only one device copy is kept, so drawing in turn on two devices would recreate it each time.
  if (device_ && deviceAlive(deviceId_)) SDL_DestroyTexture(device_);
  device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
  deviceId_ = deviceId;
  if (!device_) {
    Log::error(std::string("cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(device_, nullptr, surface_->pixels, surface_->pitch);
  SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(device_, scaleModeOf(filter_));
  dirty_ = false;
  return device_;
}

}  // namespace vb
