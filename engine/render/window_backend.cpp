// Drawing into a window with SDL's accelerated renderer, vsync off; or as
// headless runs draw, into memory, copied to the window.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace vb {
namespace {

// The state is read from the window's own flags, so there is no separate flag to fall out of step.
void toggleWindowFullscreen(SDL_Window* window) {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::warning(std::string("cannot change full screen: ") + SDL_GetError());
}

// A missing or unreadable image only logs a warning and leaves the icon as it was. SDL copies the
// pixels, so the surface is freed straight away.
void setWindowIcon(SDL_Window* window, const std::string& imagePath) {
  SDL_Surface* icon = IMG_Load(imagePath.c_str());
  if (!icon) {
    Log::warning("window icon '" + imagePath + "': " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Draws the steps straight to the window through an SDL renderer. open() must succeed before the
// other methods are used, as they take window_ and renderer_ to be set.
class WindowBackend : public RenderBackend {
 public:
  ~WindowBackend() override {
    // The renderer goes before its window. Retiring the id afterwards matters to textures that
    // still hold handles from this device: they check it before destroying them. After a failed
    // open() either member may be null.
    if (renderer_) {
      SDL_DestroyRenderer(renderer_);
      retireDevice(device_);
    }
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open(const std::string& title, int w, int h) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::error(std::string("cannot open the window: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated driver, SDL may choose any renderer it has, including a software one.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      Log::error(std::string("cannot start a renderer for the window: ") + SDL_GetError());
      return false;
    }
    // Taken only once a renderer exists, matching the destructor, which retires the id only in
    // that case.
    device_ = newDeviceId();
    return true;
  }

  // Size in output pixels, which on a high-DPI display is larger than the window's own size.
  int width() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
  }
  int height() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
  }
  float scale() const override {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window 800 units wide with 1600 output pixels gives 2; a window with no width gives 1,
    // which avoids dividing by zero.
    return ww > 0 ? static_cast<float>(width()) / static_cast<float>(ww) : 1.0f;
  }

  // w and h are output pixels; the window is sized in its own units (pixels / scale).
  bool resize(int w, int h) override {
    if (w <= 0 || h <= 0) return false;
    if (w == width() && h == height()) return true;
    float s = scale();
    // At scale 2 a request for 1600 x 900 pixels asks for a window of 800 x 450 units. The true
    // returned below means the request was made, not that the window system granted it.
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(w / s)), static_cast<int>(std::lround(h / s)));
    return true;
  }

  void present(const std::vector<FrameStep>& steps) override {
    drawCalls_ = drawSteps(renderer_, device_, steps);
    SDL_RenderPresent(renderer_);
  }

  // The back buffer is gone after present, so the last frame is drawn again and read.
  bool readFrame(const std::vector<FrameStep>& lastSteps, std::vector<std::uint8_t>& rgba) override {
    int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    // The count this returns is ignored, so drawCalls_ still describes the last presented frame.
    drawSteps(renderer_, device_, lastSteps);
    // Rows are packed at w * 4 bytes, the pitch passed to the read below.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
      Log::error(std::string("cannot read the window's pixels: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  SDL_Window* window() const override { return window_; }

  void toggleFullscreen() override { toggleWindowFullscreen(window_); }
  void setIcon(const std::string& imagePath) override { setWindowIcon(window_, imagePath); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  unsigned device_ = 0;
};

// A window whose frames are drawn exactly as a headless run draws them: into the
// software backend's memory surface, then copied to the window.
class SoftwareWindowBackend : public RenderBackend {
 public:
  ~SoftwareWindowBackend() override {
    // Done by hand because members are destroyed after this body, which would put the frames after
    // the window.
    frames_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open(const std::string& title, int w, int h) {
    // The window system's own framebuffer: SDL would otherwise put a hidden renderer behind the
    // window's surface, replacing the window at the first frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Unlike WindowBackend, no high-DPI flag is set: resize() gives the same numbers to the window
    // and to the frame in memory.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      Log::error(std::string("cannot open the window: ") + SDL_GetError());
      return false;
    }
    // A null result makes open() fail, and the destructor then closes the window.
    frames_ = makeSoftwareBackend(w, h);
    return frames_ != nullptr;
  }

  // This is the size of the frame in memory, not of the window. After a user drags the window edge
  // the two can differ until resize() is called.
  int width() const override { return frames_->width(); }
  int height() const override { return frames_->height(); }

  bool resize(int w, int h) override {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The window may already have this size, for example after a drag, while the frame has not. So
    // only the window call is skipped, and the frame is resized regardless.
    if (w != ww || h != wh) SDL_SetWindowSize(window_, w, h);
    return frames_->resize(w, h);
  }

  void present(const std::vector<FrameStep>& steps) override {
    frames_->present(steps);
    drawCalls_ = frames_->drawCalls();
    // Fetched for each frame, because SDL invalidates the window's surface when the window is
    // resized.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    // The frame is already drawn and counted by now, so a missing surface only means that it is
    // not shown.
    if (!shown || !frames_->surface()) return;
    // Copies without scaling from the top-left corner; where the sizes differ, the excess is
    // clipped.
    SDL_BlitSurface(frames_->surface(), nullptr, shown, nullptr);
    SDL_UpdateWindowSurface(window_);
  }

  bool readFrame(const std::vector<FrameStep>& lastSteps, std::vector<std::uint8_t>& rgba) override {
    // Read from the frame in memory, so the result does not depend on the window's contents.
    return frames_->readFrame(lastSteps, rgba);
  }

  SDL_Window* window() const override { return window_; }
  // Owned by frames_; callers must not free it.
  SDL_Surface* surface() const override { return frames_->surface(); }
  void toggleFullscreen() override { toggleWindowFullscreen(window_); }
  void setIcon(const std::string& imagePath) override { setWindowIcon(window_, imagePath); }

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<RenderBackend> frames_;
};

}  // namespace

// Returns a backend that is already open, or null. On failure the local pointer destroys the
// half-opened object, whose destructor releases what was created.
std::unique_ptr<RenderBackend> makeWindowBackend(const std::string& title, int w, int h, bool software) {
  if (software) {
    auto backend = std::make_unique<SoftwareWindowBackend>();
    if (!backend->open(title, w, h)) return nullptr;
    return backend;
  }
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->open(title, w, h)) return nullptr;
  return backend;
}

}  // namespace vb
