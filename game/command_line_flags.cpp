/*
 * Describes the game's flags to the engine's parser; each entry has a callback that checks the
 * value and stores it in the GameFlags.
 */
#include "game/command_line_flags.h"

#include <limits>

namespace vb {

std::vector<CommandLineFlag> gameCommandLineFlags(GameFlags& out) {
  return {
      {"--minigame", "INDEX",
       "start in that catalogue slot of the main scene (0 is the menu), skipping the start scene",
       [&out](const std::string& value, std::string& error) {
         long long index = -1;
         // The range is checked before narrowing to int; refusing negatives keeps -1 free to mean
         // not given.
         if (!parseWholeNumber(value, index) || index < 0 || index > std::numeric_limits<int>::max()) {
           error = "--minigame takes a catalogue index, not '" + value + "'";
           return false;
         }
         out.minigame = static_cast<int>(index);
         return true;
       }},
  };
}

}  // namespace vb
