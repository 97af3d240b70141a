// Velbrooke: the game's executable.
#include "engine/app/app.h"
#include "game/register.h"

int main(int argc, char** argv) {
  vb::GameSetup setup;
  setup.title = "Velbrooke";
  setup.registerComponents = vb::registerGameComponents;
  return vb::runGame(argc, argv, setup);
}
