/*
 * Writes applied input and screen size changes to a text file as script lines. open creates the
 * file, then follow hooks write into the input and keeps the world as the clock; until both are
 * done, events are dropped. Each line is stamped with game time, not wall time, and flushed as it
 * is written.
 */
#include "engine/app/session_recorder.h"

#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace vb {

bool SessionRecorder::open(const std::string& path, const std::string& header) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fprintf(file_, "%s", header.c_str());
  std::fflush(file_);
  return true;
}

SessionRecorder::~SessionRecorder() {
  // The callback set in follow captures this, so it has to be removed before the recorder goes.
  // The input must therefore outlive the recorder.
  if (input_) input_->setRecorder(nullptr);
  if (file_) std::fclose(file_);
}

void SessionRecorder::follow(World& world, Input& input) {
  world_ = &world;
  input_ = &input;
  input.setRecorder([this](const Input::Applied& a) { write(a); });
}

void SessionRecorder::resized(int width, int height) {
  if (!file_ || !world_) return;
  // Applied before the next frame: that frame's time.
  double next = world_->time().time + world_->time().deltaTime;
  std::fprintf(file_, "%.9g resize %d %d\n", world_->time().frameCount == 0 ? 0.0 : next, width, height);
  std::fflush(file_);
}

void SessionRecorder::write(const Input::Applied& a) {
  if (!file_ || !world_) return;
  // The script's points are fractions of the screen from the top left; 9 digits give back the same float.
  const double t = world_->time().time;
  const double x = static_cast<double>(a.pixels.x) / Screen::width();
  // Pixel y grows upwards while script y grows downwards, hence the flip: pixel 180 of 720 becomes
  // 0.75. The division is done in double to keep the precision that the 9 digits carry.
  const double y = 1 - static_cast<double>(a.pixels.y) / Screen::height();
  using What = Input::Applied::What;
  switch (a.what) {
    case What::Down:
    case What::Move:
    case What::Up:
      std::fprintf(file_, "%.9g %s %d %.9g %.9g\n", t,
                   a.what == What::Down   ? "down"
                   : a.what == What::Move ? "move"
                                          : "up",
                   a.finger, x, y);
      break;
    case What::Cancel:
      std::fprintf(file_, "%.9g cancel %d\n", t, a.finger);
      break;
    case What::MouseDown:
    case What::MouseUp:
      std::fprintf(file_, "%.9g %s %.9g %.9g %d\n", t, a.what == What::MouseDown ? "mousedown" : "mouseup", x, y,
                   a.button);
      break;
    case What::MouseMove:
      std::fprintf(file_, "%.9g mousemove %.9g %.9g\n", t, x, y);
      break;
    case What::KeyDown:
    case What::KeyUp:
      std::fprintf(file_, "%.9g %s %s\n", t, a.what == What::KeyDown ? "keydown" : "keyup", a.key.c_str());
      break;
    case What::Tilt:
      std::fprintf(file_, "%.9g tilt %.9g %.9g %.9g\n", t, a.tilt.x, a.tilt.y, a.tilt.z);
      break;
  }
  // Flushing after each event means that a run which ends abruptly still leaves its input up to
  // that point in the file.
  std::fflush(file_);
}

}  // namespace vb
