// Scene and template files, with every component type of the engine and the game
// registered, read the way a scene load and --check-assets read them.
#include "engine/app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "game/register.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(scene) {
  static const bool registered = [] {
    vb::registerEngineComponents();
    vb::registerGameComponents();
    return true;
  }();
  (void)registered;
  std::string input = vb::fuzz::text(data, size);
  vb::World world;
  vb::LoadReport report;
  vb::readSceneText(world, "scenes/fuzz.json", input, report);
  vb::readTemplateText(world, "templates/fuzz.json", input, report);
}
