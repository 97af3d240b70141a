#pragma once
// Puts the engine's rooms together for the app: component types, asset checks,
// and the systems of a world in their frame order.
#include <functional>
#include <string>

union SDL_Event;

namespace vb {

class World;
struct Options;
class Input;
class RenderSystem;
class AudioSystem;

// The systems the app talks to directly.
struct EngineSystems {
  Input* input = nullptr;
  RenderSystem* render = nullptr;
  AudioSystem* audio = nullptr;
  bool quitRequested = false;
  // Told the window's new size in pixels after the player resized it (a recording notes it).
  std::function<void(int width, int height)> onResize;
};

void registerEngineComponents();
void addEngineAssetChecks();
// Lets tweens of bodies reach the physics room (createEngineSystems does it; test worlds call it).
void connectBodyTweens();
// False when the screen could not be opened (logged).
// dataFolder holds config/ (its default.json is the deployment settings); empty: looked for above the
// working folder.
bool createEngineSystems(World& world, const Options& options, const std::string& title, const std::string& dataFolder,
                         EngineSystems& out);
// Hands the platform's pending events to the engine; true when the player closed the window.
bool pumpPlatformEvents(World& world, EngineSystems& systems);
bool saveScreenshot(EngineSystems& systems, const std::string& path);
void shutdownEngineSystems(World& world, EngineSystems& systems);

}  // namespace vb
