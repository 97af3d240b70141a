#pragma once
// Puts the engine's rooms together for the app: component types, asset checks,
// and the systems of a world in their frame order.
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
};

void registerEngineComponents();
void addEngineAssetChecks();
// Lets tweens of bodies reach the physics room (createEngineSystems does it; test worlds call it).
void connectBodyTweens();
// False when the screen could not be opened (logged).
bool createEngineSystems(World& world, const Options& options, const std::string& title,
                         const std::string& executableFolder, EngineSystems& out);
// Hands the platform's pending events to the engine; true when the player closed the window.
bool pumpPlatformEvents(World& world, EngineSystems& systems);
bool saveScreenshot(EngineSystems& systems, const std::string& path);
void shutdownEngineSystems(World& world, EngineSystems& systems);

}  // namespace vb
