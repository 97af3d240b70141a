/*
 * Folds key names into one lower-case form, so that a name from text and one from an SDL key code
 * compare as plain strings.
 */
#include "engine/input/key_names.h"

#include <SDL.h>

#include <cctype>

namespace vb {

std::string normalizeKeyName(std::string_view name) {
  std::string n(name);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Compared after lowering, so "AC Back" matches too.
  if (n == "back" || n == "ac back") return "escape";
  return n;
}

bool isKnownKeyName(std::string_view name) {
  std::string n = normalizeKeyName(name);
  return !n.empty() && SDL_GetKeyFromName(n.c_str()) != SDLK_UNKNOWN;
}

std::string keyNameOfSdlKey(int sdlKeycode) {
  if (sdlKeycode == SDLK_AC_BACK) return "escape";
  if (sdlKeycode == SDLK_UNKNOWN) return {};
  return normalizeKeyName(SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode)));
}

}  // namespace vb
