/*
 * Turns a world's renderers into a frame and hands it to a backend. onRender orders the cameras,
 * fills a draw list for each one with a visible area and one for the overlays, and records clear
 * and draw steps that point into those lists. Lists and steps outlive the call, because readPixels
 * gives the steps to the backend on the first read after a frame, and saveScreenshot builds on
 * readPixels. Rectangles from cameras and callers have their origin bottom-left, steps and pixel
 * rows top-left.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_registry.h"
#include "engine/render/fonts.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"

namespace vb {

std::unique_ptr<RenderBackend> RenderSystem::createWindow(const std::string& title, int w, int h, bool software) {
  if (!initVideo(false)) return nullptr;
  return makeWindowBackend(title, w, h, software);
}

std::unique_ptr<RenderBackend> RenderSystem::createHeadless(int w, int h, bool nullRenderer, float scale) {
  if (!initVideo(true)) return nullptr;
  return nullRenderer ? makeNullBackend(w, h, scale) : makeSoftwareBackend(w, h, scale);
}

// The backend must not be null, as it is used at once; createWindow and createHeadless return null
// when video cannot start.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  Screen::set(backend_->width(), backend_->height(), backend_->scale());
  SpriteCache::global().setScale(backend_->scale());
}

RenderSystem::~RenderSystem() {
  // Rasterised texts and open fonts hold the font library's faces and caches; the next
  // screen opens them again.
  TextCache::global().clear();
  closeFonts();
}

bool RenderSystem::isNull() const { return backend_->isNull(); }

SDL_Window* RenderSystem::window() const { return backend_->window(); }

void RenderSystem::toggleFullscreen() { backend_->toggleFullscreen(); }

void RenderSystem::setWindowIcon(const std::string& imagePath) { backend_->setIcon(imagePath); }

void RenderSystem::resize(int w, int h) {
  if (backend_->resize(w, h)) Screen::set(backend_->width(), backend_->height(), backend_->scale());
  // The recorded steps belong to the old size, so readPixels returns false until the next
  // onRender.
  haveFrame_ = false;
}

int RenderSystem::addOverlay(int order, OverlayDraw draw) {
  int id = nextOverlayId_++;
  // Inserts behind overlays of equal order, so those draw in the order they were added: a new 5
  // among 0, 5, 10 lands just before the 10.
  auto at =
      std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const Overlay& e) { return o < e.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void RenderSystem::removeOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

void RenderSystem::drawCamera(World& world, Camera& camera, DrawList& list) {
  // Comes before the mask check because onRender looks at the list's batches even when the camera
  // draws nothing.
  list.begin(camera.worldToPixelsTopLeft());
  if (camera.cullingMask == 0) return;
  items_.clear();
  const std::uint32_t mask = camera.cullingMask;
  for (Renderer* r : Renderer::registry()) {
    if (!r || !r->isActiveAndEnabled()) continue;
    const Object& o = r->object();
    // Each layer maps to one of 32 mask bits: layer 3 needs bit 3 (value 8), and layer 35 wraps
    // round to the same bit.
    if (&o.world() != &world || !((mask >> (o.layer() & 31)) & 1u)) continue;
    items_.push_back({r->sortKey(), r});
  }
  // Scenes are mostly drawn in creation order already; skip the sort then.
  auto byKey = [](const SortItem& a, const SortItem& b) { return a.key < b.key; };
  if (!std::is_sorted(items_.begin(), items_.end(), byKey)) std::sort(items_.begin(), items_.end(), byKey);
  for (const SortItem& item : items_) item.renderer->submit(list, camera);
  stats_.renderers += static_cast<int>(items_.size());
}

void RenderSystem::onRender(World& world) {
  stats_ = {};
  const int w = backend_->width(), h = backend_->height();
  Screen::set(w, h, backend_->scale());
  Renderer::compactRegistry();

  cameras_.clear();
  for (Camera* c : cameraRegistry())
    if (c->isActiveAndEnabled() && &c->world() == &world) cameras_.push_back(c);
  // Higher depths draw later, on top; the stable sort keeps registry order among equal depths.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  steps_.clear();
  std::size_t listIndex = 0;
  // Lists are reused from frame to frame. Steps hold raw pointers to them, which stay valid when
  // lists_ grows because each list is a separate heap object.
  auto nextList = [&]() -> DrawList& {
    if (listIndex == lists_.size()) lists_.push_back(std::make_unique<DrawList>());
    return *lists_[listIndex++];
  };

  for (Camera* camera : cameras_) {
    Rect r = camera->pixelRect();
    // Rounds the edges, not the size, so adjoining cameras leave no gap or overlap: widths of
    // 100.5 side by side become 0 to 101 and 101 to 201.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
    if (x1 <= x0 || y1 <= y0) continue;
    FrameStep area;
    area.x = x0;
    // Flips to the top-left origin: on a surface 600 high, a camera from y 0 to 200 starts at row
    // 400.
    area.y = h - y1;
    area.w = x1 - x0;
    area.h = y1 - y0;
    if (camera->clearFlags == CameraClear::SolidColor) {
      FrameStep clear = area;
      clear.kind = FrameStep::Clear;
      clear.color = camera->backgroundColor;
      steps_.push_back(clear);
    }
    DrawList& list = nextList();
    drawCamera(world, *camera, list);
    ++stats_.cameras;
    // The clear step is already recorded, so a camera that sees nothing still clears its area.
    if (list.batches().empty()) continue;
    FrameStep draw = area;
    draw.kind = FrameStep::Draw;
    draw.list = &list;
    draw.batchCount = static_cast<int>(list.batches().size());
    steps_.push_back(draw);
  }

  if (!overlays_.empty()) {
    DrawList& list = nextList();
    // Overlays work in pixels with the origin bottom-left.
    list.begin(Affine2{1, 0, 0, -1, 0, static_cast<float>(h)});
    for (const Overlay& o : overlays_) o.draw(list);
    if (!list.batches().empty()) {
      FrameStep draw;
      draw.kind = FrameStep::Draw;
      draw.w = w;
      draw.h = h;
      draw.list = &list;
      draw.batchCount = static_cast<int>(list.batches().size());
      steps_.push_back(draw);
    }
  }

  // Counts up to listIndex only, since lists_ may hold more lists from a frame with more cameras.
  for (std::size_t i = 0; i < listIndex; ++i) {
    stats_.triangles += lists_[i]->triangleCount();
    stats_.batches += static_cast<int>(lists_[i]->batches().size());
  }
  backend_->present(steps_);
  stats_.drawCalls = backend_->drawCalls();
  TextCache::global().endFrame();
  haveFrame_ = true;
  // Marks the copy in frame_ as stale; the next readPixels fetches the new frame once, and later
  // reads reuse it.
  frameRead_ = false;
}

bool RenderSystem::readPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
  if (!haveFrame_ || w <= 0 || h <= 0) return false;
  if (!frameRead_) {
    if (!backend_->readFrame(steps_, frame_)) return false;
    frameRead_ = true;
  }
  const int sw = backend_->width(), sh = backend_->height();
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Rows of the request, top first; pixels outside the frame stay transparent black.
  for (int row = 0; row < h; ++row) {
    int sy = sh - (y + h) + row;
    if (sy < 0 || sy >= sh) continue;
    for (int col = 0; col < w; ++col) {
      int sx = x + col;
      if (sx < 0 || sx >= sw) continue;
      const std::uint8_t* src = frame_.data() + (static_cast<size_t>(sy) * sw + sx) * 4;
      std::copy(src, src + 4, rgba.data() + (static_cast<size_t>(row) * w + col) * 4);
    }
  }
  return true;
}

bool RenderSystem::saveScreenshot(const std::string& pngPath) {
  if (backend_->isNull()) {
    Log::error("no screenshot '" + pngPath + "': the null renderer fills no pixels");
    return false;
  }
  const int w = backend_->width(), h = backend_->height();
  std::vector<std::uint8_t> pixels;
  if (!readPixels(0, 0, w, h, pixels)) {
    Log::error("no screenshot '" + pngPath + "': no frame has been drawn");
    return false;
  }
  // The surface borrows the pixel memory without copying, so the vector must outlive it; freeing
  // the surface leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error("no screenshot '" + pngPath + "': " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
  if (!ok) Log::error("cannot write the screenshot '" + pngPath + "': " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace vb
