#pragma once
// Start-up of the platform services from the command line's choices, for the app.
#include <string>

namespace vb {

class World;

// What the app's command line says about the platform.
struct PlatformSetup {
  std::string defaultsFile;  // the deployment settings' defaults (config/default.json)
  std::string dataDir;       // --data-dir; empty: the system's per-user folder
  std::string configFile;    // --config: overrides of the deployment settings
  std::string eventsOut;     // --events-out: every analytics event, one JSON line each
  std::string lang;          // --lang: en, es or pt; empty: the device's language
  bool headless = false;     // no browser, no vibrator device
};

// Loads the deployment settings, opens the settings store in the data folder, sets the
// events file, the language override and the web rules. False when any step failed
// (each failure is logged once); the game goes on either way.
bool startPlatform(const PlatformSetup& setup);

// Adds the platform's systems to a world: the main-thread queue, drained at frame begin, and the
// ads SDK's timers and the analytics client's sending, at frame end.
void addPlatformSystems(World& world);

}  // namespace vb
