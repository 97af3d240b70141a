#pragma once
// Frame step 8: every enabled camera in order of depth draws the renderers of
// active objects on the layers it culls in, sorted by sort key and batched by
// texture; then the overlay passes other rooms registered, in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/draw_list.h"
#include "engine/render/sort_key.h"

struct SDL_Window;

namespace vb {

class Camera;
class Renderer;
class RenderBackend;
struct FrameStep;

// Counts of the last frame.
struct RenderStats {
  int cameras = 0;    // cameras that drew
  int renderers = 0;  // renderer submissions, over all cameras
  int triangles = 0;
  int batches = 0;    // texture runs handed to the backend
  int drawCalls = 0;  // calls the backend made (0 for null)
};

// Something drawn over the cameras' output, in screen pixels with the origin
// bottom-left (1 world unit of the list = 1 pixel).
using OverlayDraw = std::function<void(DrawList&)>;

class RenderSystem : public System {
 public:
  // Opens a window with SDL's accelerated renderer (vsync off), or its software renderer
  // (the pixels of a headless run); null (logged) on failure.
  static std::unique_ptr<RenderBackend> createWindow(const std::string& title, int w, int h, bool software = false);
  // Headless: SDL's software renderer into a surface of w x h pixels, or the null
  // backend that builds every draw list and fills no pixels.
  static std::unique_ptr<RenderBackend> createHeadless(int w, int h, bool nullRenderer);

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  // Draws the frame: cameras by depth, then overlays; then shows it.
  void onRender(World& world) override;

  // Changes the drawing surface size in pixels (a window follows its own size).
  void resize(int w, int h);
  // Where frames go.
  RenderBackend& backend() { return *backend_; }
  // True for the null backend (no pixels).
  bool isNull() const;
  // The window, or null when headless.
  SDL_Window* window() const;
  // The window goes to full screen (the desktop's size) or back; nothing headless.
  void toggleFullscreen();
  // The window's icon, from an image file (PNG or SVG); nothing headless.
  void setWindowIcon(const std::string& imagePath);

  // Writes the last finished frame as a PNG; false (logged) when there is none or it cannot be written.
  bool saveScreenshot(const std::string& pngPath);
  // A rectangle of the last finished frame (pixels, origin bottom-left) as RGBA rows, top row first.
  bool readPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba);

  // Registers a pass drawn after all cameras; lower order first. Returns an id for removeOverlay.
  int addOverlay(int order, OverlayDraw draw);
  void removeOverlay(int id);

  // Counts of the last frame drawn.
  const RenderStats& stats() const { return stats_; }

 private:
  struct Overlay {
    int id, order;
    OverlayDraw draw;
  };
  struct SortItem {
    SortKey key;
    Renderer* renderer;
  };
  void drawCamera(World& world, Camera& camera, DrawList& list);

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;
  std::vector<std::unique_ptr<DrawList>> lists_;  // one per camera and one for the overlays, reused
  std::vector<FrameStep> steps_;
  std::vector<SortItem> items_;
  std::vector<Camera*> cameras_;
  RenderStats stats_;
  bool haveFrame_ = false;
  std::vector<std::uint8_t> frame_;  // pixels of the last frame when already read back
  bool frameRead_ = false;
};

}  // namespace vb
