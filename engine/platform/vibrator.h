#pragma once
// The device vibrator: SDL's haptic rumble where the device has one, else a log
// line, so a desktop or headless run shows what a phone would have done.
namespace vb {

class Vibrator {
 public:
  // The one vibrator of the process.
  static Vibrator& global();

  // Vibrates for this many milliseconds; values below 1 are refused with a warning.
  void vibrate(int milliseconds);
  // Whether to look for a haptic device at all (off for headless runs and tests).
  void setUseDevice(bool use) { useDevice_ = use; }
  // Releases the haptic device; call before SDL shuts down.
  void shutdown();

  // Vibrations asked for so far, and the length of the last one in milliseconds (tests).
  int count() const { return count_; }
  int lastMilliseconds() const { return last_; }

 private:
  bool openDevice();

  bool useDevice_ = true;
  bool looked_ = false;
  void* haptic_ = nullptr;  // SDL_Haptic*
  int count_ = 0;
  int last_ = 0;
};

}  // namespace vb
