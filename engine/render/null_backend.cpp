// A backend that draws nothing: frames are recorded and thrown away. For
// measuring the engine's own cost and for long automated runs.
#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace vb {
namespace {

class NullBackend : public RenderBackend {
 public:
  NullBackend(int w, int h, float scale) : width_(w), height_(h), scale_(scale) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  float scale() const override { return scale_; }
  bool resize(int w, int h) override {
    if (w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    return true;
  }
  void present(const std::vector<FrameStep>&) override { drawCalls_ = 0; }
  bool readFrame(const std::vector<FrameStep>&, std::vector<std::uint8_t>&) override { return false; }
  bool isNull() const override { return true; }

 private:
  int width_, height_;
  float scale_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullBackend(int w, int h, float scale) {
  if (w <= 0 || h <= 0) {
    Log::error("the drawing surface needs a size above 0, not " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  return std::make_unique<NullBackend>(w, h, scale > 0 ? scale : 1);
}

}  // namespace vb
