#pragma once
// The game's own command-line flags, parsed with the engine's.
#include <vector>

#include "engine/app/command_line.h"

namespace vb {

// What the game's flags asked for.
struct GameFlags {
  // --minigame INDEX: the catalogue slot of the main scene to start in, skipping the start scene; -1: not given.
  int minigame = -1;
};

// The flags, each writing into `out`, which must outlive the parse.
std::vector<CommandLineFlag> gameCommandLineFlags(GameFlags& out);

}  // namespace vb
