#pragma once
// Window benchmarks without a display run again under a virtual X server
// (xvfb-run) when there is one, with SDL's OpenGL renderer and vsync off.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/render/render_backend.h"

namespace vb::bench {

// Re-executes the program under xvfb-run when there is no display; returns only when it does not.
inline void ensureDisplay(int argc, char** argv) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("VB_BENCH_UNDER_XVFB")) return;
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return;
  setenv("VB_BENCH_UNDER_XVFB", "1", 1);
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                          const_cast<char*>("-screen 0 1280x720x24")};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("xvfb-run", args.data());
}

// After ensureDisplay: SDL's OpenGL renderer without vsync; true when windows can open.
inline bool startWindowVideo() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && initVideo(false);
}

}  // namespace vb::bench
