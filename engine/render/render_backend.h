#pragma once
// Where frames go: a window, a software surface (headless), or nowhere (null).
// The render system records a frame as a list of steps and hands it to the
// backend; the same steps draw a window and a headless surface.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace vb {

class DrawList;
class Texture;

// One step of a recorded frame.
struct FrameStep {
  enum Kind { Clear, Draw };
  Kind kind = Draw;
  // Pixels, origin top-left: the area cleared, or the clip of the draw.
  int x = 0, y = 0, w = 0, h = 0;
  // Clear colour.
  Color color;
  // Draw: which list of the frame and which of its batches.
  const DrawList* list = nullptr;
  int firstBatch = 0, batchCount = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Size of the drawing surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Device pixels per density-independent pixel.
  virtual float scale() const { return 1; }
  // Changes the surface size; false (logged) when it cannot.
  virtual bool resize(int w, int h) = 0;
  // Draws and shows a recorded frame.
  virtual void present(const std::vector<FrameStep>& steps) = 0;
  // The last presented frame as RGBA pixels (rows top to bottom); false when there are none.
  virtual bool readFrame(const std::vector<FrameStep>& lastSteps, std::vector<std::uint8_t>& rgba) = 0;
  // True when frames fill no pixels.
  virtual bool isNull() const { return false; }
  // The surface frames are drawn into, when the backend draws into memory.
  virtual SDL_Surface* surface() const { return nullptr; }
  // The window, when there is one (input reads its events).
  virtual SDL_Window* window() const { return nullptr; }
  // A window goes to full screen or back; nothing without one.
  virtual void toggleFullscreen() {}
  // A window shows this image (PNG or SVG) as its icon; nothing without one.
  virtual void setIcon(const std::string& /*imagePath*/) {}
  // Drawing calls made by the last present (for tests and benchmarks).
  int drawCalls() const { return drawCalls_; }

 protected:
  int drawCalls_ = 0;
};

// SDL's video subsystem, once for the process. Headless uses the dummy video
// driver so no display is needed. False (logged) on failure.
bool initVideo(bool headless);

// software: SDL's software renderer (the same pixels as headless runs) instead of the accelerated one.
std::unique_ptr<RenderBackend> makeWindowBackend(const std::string& title, int w, int h, bool software);
std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h);
std::unique_ptr<RenderBackend> makeNullBackend(int w, int h);

// Draws recorded steps with an SDL renderer (shared by the window and software backends).
int drawSteps(SDL_Renderer* renderer, unsigned deviceId, const std::vector<FrameStep>& steps);
// A fresh id for a new SDL renderer; textures remember which one they were uploaded to.
unsigned newDeviceId();
// Marks a device gone: textures uploaded to it are not freed through it again.
void retireDevice(unsigned deviceId);
bool deviceAlive(unsigned deviceId);

}  // namespace vb
