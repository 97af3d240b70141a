#pragma once
// Writes a session's input as a script (--record): every finger, mouse, key and
// tilt change as it takes effect, and every change of the screen's size, each on
// the game time of its frame, in the format --script plays. The app runs a
// window that records on fixed 1/60 s frames, as headless runs do, so that the
// script played headless with the same seed gives the same frames.
#include <cstdio>
#include <string>

#include "engine/input/input.h"

namespace vb {

class World;

class SessionRecorder {
 public:
  // Opens the file and writes its header; false (the file cannot be written) with nothing open.
  bool open(const std::string& path, const std::string& header);
  ~SessionRecorder();

  // Follows the input of a world until the recorder goes.
  void follow(World& world, Input& input);
  // The screen became width x height pixels.
  void resized(int width, int height);

 private:
  void write(const Input::Applied& a);
  std::FILE* file_ = nullptr;
  World* world_ = nullptr;
  Input* input_ = nullptr;
};

}  // namespace vb
