#pragma once
// The command line: the automation contract that tests, benchmarks and tools use.
// The engine parses its own flags; the game adds flags of its own (CommandLineFlag)
// that are parsed in the same pass and listed in the same usage text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb {

struct Options {
  bool headless = false;
  bool nullRenderer = false;      // --renderer null: draw lists without pixels (headless)
  bool softwareRenderer = false;  // --renderer software: in a window, the software renderer of headless runs
  int width = 1280;               // pixels
  int height = 720;               // pixels
  float screenScale = 1;          // headless: device pixels per point (sprites are rasterised this much finer)
  double seconds = -1;            // game seconds to run; < 0: no limit (window) or the default (headless)
  long long frames = -1;          // frames to run; < 0: not set
  std::uint64_t seed = 1;
  std::string script;
  std::string screenshot;
  std::string dataDir;
  std::string config;
  std::string logOut;
  std::string eventsOut;
  std::string record;    // the session's input is written here as a script
  std::string audioOut;  // headless: the loopback mix of the whole run, as WAV
  std::string lang;
  std::string scene;          // a scene file or build-list name to start in instead of build index 0
  long long monkey = -1;      // gestures of the random player; < 0: none
  bool monkeyNoBack = false;  // the random player never presses Back
  bool strict = false;
  bool checkAssets = false;
  bool help = false;
};

// A flag beyond the engine's own.
struct CommandLineFlag {
  // With the dashes: "--level".
  std::string name;
  // What the value is, for the usage text ("INDEX"); empty: the flag takes no value.
  std::string value;
  // One line for the usage text.
  std::string help;
  // Takes the value (empty for a flag without one); false with a message in error refuses it.
  std::function<bool(const std::string& value, std::string& error)> parse;
};

// Parses argv[1..] against the engine's flags and `extra`; false with a message in
// error for anything wrong. Both "--flag value" and "--flag=value" are accepted.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error,
                      const std::vector<CommandLineFlag>& extra = {});
// The synopsis and one line per flag, the engine's first.
std::string usageText(const std::vector<CommandLineFlag>& extra = {});

// A whole number of the whole text (no sign for unsigned types); for flag parsers.
bool parseWholeNumber(const std::string& text, long long& out);

}  // namespace vb
