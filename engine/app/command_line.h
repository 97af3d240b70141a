#pragma once
// The command line: the automation contract that tests, benchmarks and tools use.
#include <cstdint>
#include <string>
#include <vector>

namespace vb {

struct Options {
  bool headless = false;
  bool nullRenderer = false;  // --renderer null: draw lists without pixels
  int width = 1280;           // pixels
  int height = 720;           // pixels
  double seconds = -1;        // game seconds to run; < 0: no limit (window) or the default (headless)
  long long frames = -1;      // frames to run; < 0: not set
  std::uint64_t seed = 1;
  std::string script;
  std::string screenshot;
  std::string dataDir;
  std::string config;
  std::string logOut;
  std::string eventsOut;
  std::string lang;
  std::string scene;  // a scene file or build-list name to start in instead of build index 0
  int minigame = -1;
  long long monkey = -1;
  bool strict = false;
  bool checkAssets = false;
  bool help = false;
};

// Flags a later part of the game provides; until then they are refused with a clear message.
void setFlagAvailable(const std::string& flag, bool available);

// Parses argv[1..]; false with a message in error for anything wrong or not yet available.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usageText();

}  // namespace vb
