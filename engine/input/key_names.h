#pragma once
// Key names as the game writes them: SDL's key names in lower case ("escape",
// "space", "left", "a", "left shift"). The phone's Back key is "escape".
#include <string>
#include <string_view>

namespace vb {

// The canonical form of a name: lower case, with "back" and "ac back" as "escape".
std::string normalizeKeyName(std::string_view name);
// True when SDL knows a key of this name.
bool isKnownKeyName(std::string_view name);
// The canonical name of an SDL key code (SDL_Keycode); empty for unknown keys.
std::string keyNameOfSdlKey(int sdlKeycode);

}  // namespace vb
