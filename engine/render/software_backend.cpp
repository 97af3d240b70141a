// Headless drawing: SDL's software renderer into a surface of the requested
// size. Deterministic: the same draw lists give the same bytes.
#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace vb {
namespace {

// Owns one surface and the software renderer that draws into it; both are replaced together when
// the size changes.
class SoftwareBackend : public RenderBackend {
 public:
  ~SoftwareBackend() override { release(); }

  // Expects a size above 0, which both callers check. The old surface goes first, so its pixels do
  // not survive a resize.
  bool open(int w, int h) {
    release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      Log::error(std::string("cannot make a drawing surface: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      Log::error(std::string("cannot start the software renderer: ") + SDL_GetError());
      return false;
    }
    // Each renderer gets a fresh device id, which goes to drawSteps() with it and is retired when
    // the renderer is destroyed.
    device_ = newDeviceId();
    width_ = w;
    height_ = h;
    return true;
  }

  int width() const override { return width_; }
  int height() const override { return height_; }

  bool resize(int w, int h) override {
    if (w == width_ && h == height_) return true;
    if (w <= 0 || h <= 0) {
      Log::error("cannot resize the drawing surface to " + std::to_string(w) + "x" + std::to_string(h));
      return false;
    }
    return open(w, h);
  }

  void present(const std::vector<FrameStep>& steps) override {
    if (!renderer_) return;
    drawCalls_ = drawSteps(renderer_, device_, steps);
    SDL_RenderPresent(renderer_);
  }

  SDL_Surface* surface() const override { return surface_; }

  // The steps are not needed, as the surface still holds what was last drawn. Rows are copied one
  // by one, top row first, because the surface's pitch may be larger than width * 4 while the
  // output is tightly packed.
  bool readFrame(const std::vector<FrameStep>&, std::vector<std::uint8_t>& rgba) override {
    if (!surface_) return false;
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
      std::memcpy(rgba.data() + static_cast<size_t>(y) * width_ * 4,
                  static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<size_t>(width_) * 4);
    return true;
  }

 private:
  // The renderer goes before the surface it draws into. Clearing both pointers makes a repeated
  // call harmless, which open() and the destructor rely on.
  void release() {
    if (renderer_) {
      SDL_DestroyRenderer(renderer_);
      retireDevice(device_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  unsigned device_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h) {
  if (w <= 0 || h <= 0) {
    Log::error("the drawing surface needs a size above 0, not " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  auto backend = std::make_unique<SoftwareBackend>();
  if (!backend->open(w, h)) return nullptr;
  return backend;
}

}  // namespace vb
