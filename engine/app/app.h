#pragma once
// The game's entry point: parses the command line, builds the world and its
// systems, loads the first scene and runs the main loop in a window or headless.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/command_line.h"

namespace vb {

class World;

struct GameSetup {
  // Window title.
  std::string title = "Velbrooke";
  // The game's own command-line flags, parsed with the engine's.
  std::vector<CommandLineFlag> flags;
  // Registers the game's component types (the engine's own are registered already).
  std::function<void()> registerComponents;
  // Runs once the world and its systems exist, before the first scene loads.
  std::function<void(World&, const Options&)> beforeFirstScene;
  // Name of the first scene in the build list, asked once the command line is read;
  // unset or empty: build index 0 (--scene comes first).
  std::function<std::string()> firstScene;
  // Where the game's data may be: folders holding assets/ and config/, relative to the
  // executable's folder unless absolute, tried in order (an installed layout, beside the
  // binary, a source tree). Empty: assets/ beside the executable or above it.
  std::vector<std::string> dataFolders;
};

// Returns the process exit status.
int runGame(int argc, char** argv, const GameSetup& setup);

}  // namespace vb
