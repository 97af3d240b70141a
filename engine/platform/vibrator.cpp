/*
 * Plays each vibration on the first haptic device that can rumble and logs it when none plays it;
 * the search runs at the first vibration and its outcome is kept until shutdown().
 */
#include "engine/platform/vibrator.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace vb {

Vibrator& Vibrator::global() {
  static Vibrator v;
  return v;
}

bool Vibrator::openDevice() {
  if (looked_) return haptic_ != nullptr;
  // Set before the search so that a failure is remembered too, and later calls return at once.
  looked_ = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      haptic_ = h;
    } else if (h) {
      SDL_HapticClose(h);
    }
  }
  // Balances the successful init above when no device was kept; otherwise shutdown() does it.
  if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return haptic_ != nullptr;
}

void Vibrator::vibrate(int milliseconds) {
  if (milliseconds < 1) {
    Log::warning("vibrator: refused a vibration of " + std::to_string(milliseconds) + " ms");
    return;
  }
  ++count_;
  last_ = milliseconds;
  if (useDevice_ && openDevice() &&
      SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 1.0f, static_cast<Uint32>(milliseconds)) == 0) {
    return;
  }
  Log::info("vibrate " + std::to_string(milliseconds) + " ms");
}

void Vibrator::shutdown() {
  if (haptic_) {
    SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  haptic_ = nullptr;
  looked_ = false;
}

}  // namespace vb
