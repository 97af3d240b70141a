/*
 * Turns argument strings into Options by way of a table in which each engine flag carries its
 * name, value hint, help line and setter. parseCommandLine first validates the flags the game
 * adds, then walks the arguments, looking each up among the engine's flags and then the added
 * ones, and last refuses combinations that cannot work together. usageText reads the same table,
 * so a new row is parsed and listed without further code. Failures come back as false with a
 * message in error, and Options may by then be partly filled.
 */
#include "engine/app/command_line.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace vb {
namespace {

// The whole text must be the number, so "12x" fails in both branches. std::stod throws on empty or
// out-of-range text, hence the catch; std::from_chars reports these through ec, and takes no
// leading space or plus sign, nor a minus for an unsigned type. On false, out may already have
// changed: "12x" leaves 12 in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
  }
}

using Setter = std::function<bool(Options&, const std::string&, std::string&)>;

// An empty value decides that the flag takes none, not just how the usage looks. A setter that
// returns false may leave the error blank; parseCommandLine then writes a general one.
struct EngineFlag {
  std::string name;
  std::string value;  // empty: takes none
  std::string help;
  Setter set;
};

// The engine's flags, in the order the usage lists them.
const std::vector<EngineFlag>& engineFlags() {
  // Built once, on the first call, so pointers to its rows stay valid afterwards. A setter such as
  // `return o.headless = true` returns the assigned true as its success result, and `o.scene = v,
  // true` does the same through the comma operator.
  static const std::vector<EngineFlag> table = {
      {"--headless", "", "no window: draws into memory at a fixed 1/60 s a frame",
       [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
      {"--renderer", "software|null",
       "software: SDL's software renderer (headless, or a window drawn like a headless run); null (headless "
       "only) builds every draw list but fills no pixels",
       [](Options& o, const std::string& v, std::string& e) {
         if (v != "software" && v != "null") {
           e = "--renderer takes software or null, not '" + v + "'";
           return false;
         }
         // Both fields are written, so a later --renderer fully replaces an earlier one.
         o.nullRenderer = v == "null";
         o.softwareRenderer = v == "software";
         return true;
       }},
      {"--size", "WxH", "screen size in pixels (default 1280x720)",
       [](Options& o, const std::string& v, std::string& e) {
         auto x = v.find('x');
         // Parsed into locals first, so a refused size leaves the options alone. "1280x720" splits
         // at the first x into 1280 and 720; "1280x720x2" fails because "720x2" is not a whole
         // number, and "1280x" because nothing follows the x.
         int w = 0, h = 0;
         if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 1 ||
             h < 1 || w > 16384 || h > 16384) {
           e = "--size takes WIDTHxHEIGHT in pixels, like 1280x720, not '" + v + "'";
           return false;
         }
         o.width = w;
         o.height = h;
         return true;
       }},
      {"--screen-scale", "S",
       "headless: device pixels per point, 2 for a tablet (sprites are rasterised that much finer)",
       [](Options& o, const std::string& v, std::string& e) {
         // The range is tested as a negated "inside" so that NaN, which std::stod accepts and
         // which fails both comparisons, is refused.
         if (!parseNumber(v, o.screenScale) || !(o.screenScale >= 0.25f && o.screenScale <= 8)) {
           e = "--screen-scale takes a number from 0.25 to 8, not '" + v + "'";
           return false;
         }
         return true;
       }},
      {"--seconds", "S", "game seconds to run (headless default: 5)",
       [](Options& o, const std::string& v, std::string& e) {
         // Zero is allowed and counts as given, because the unset value is -1; runGame then runs
         // no frames.
         if (!parseNumber(v, o.seconds) || o.seconds < 0) {
           e = "--seconds takes a number of seconds, not '" + v + "'";
           return false;
         }
         return true;
       }},
      {"--frames", "N", "frames to run, instead of --seconds",
       [](Options& o, const std::string& v, std::string& e) {
         if (!parseNumber(v, o.frames) || o.frames < 0) {
           e = "--frames takes a whole number, not '" + v + "'";
           return false;
         }
         return true;
       }},
      {"--seed", "N", "seed of the one random source",
       [](Options& o, const std::string& v, std::string& e) {
         // The seed is unsigned, so "-1" is refused rather than wrapped to a huge number.
         if (!parseNumber(v, o.seed)) {
           e = "--seed takes a whole number, not '" + v + "'";
           return false;
         }
         return true;
       }},
      {"--lang", "en|es|pt", "the language to use instead of the device's",
       [](Options& o, const std::string& v, std::string& e) {
         if (v != "en" && v != "es" && v != "pt") {
           e = "--lang takes en, es or pt, not '" + v + "'";
           return false;
         }
         o.lang = v;
         return true;
       }},
      {"--data-dir", "DIR", "the app's private data folder instead of the system one",
       [](Options& o, const std::string& v, std::string&) { return o.dataDir = v, true; }},
      {"--config", "FILE", "deployment settings over config/default.json",
       [](Options& o, const std::string& v, std::string&) { return o.config = v, true; }},
      {"--script", "FILE", "input script, one command a line",
       [](Options& o, const std::string& v, std::string&) { return o.script = v, true; }},
      {"--screenshot", "PATH", "PNG of the last frame",
       [](Options& o, const std::string& v, std::string&) { return o.screenshot = v, true; }},
      {"--events-out", "FILE", "appends every analytics event to FILE, one JSON object a line",
       [](Options& o, const std::string& v, std::string&) { return o.eventsOut = v, true; }},
      {"--record", "FILE", "writes the session's input to FILE as a script (a window then runs on fixed 1/60 s frames)",
       [](Options& o, const std::string& v, std::string&) { return o.record = v, true; }},
      {"--audio-out", "FILE", "headless only: writes the sound of the whole run to FILE (WAV)",
       [](Options& o, const std::string& v, std::string&) { return o.audioOut = v, true; }},
      {"--log-out", "FILE", "the log also goes to this file",
       [](Options& o, const std::string& v, std::string&) { return o.logOut = v, true; }},
      {"--monkey", "N", "N random taps, drags, multi-finger gestures, tilts and Back presses over the run",
       [](Options& o, const std::string& v, std::string& e) {
         // Zero still adds the random player, since runGame tests for monkey >= 0.
         if (!parseNumber(v, o.monkey) || o.monkey < 0) {
           e = "--monkey takes a number of gestures, not '" + v + "'";
           return false;
         }
         return true;
       }},
      {"--monkey-no-back", "", "the random player never presses Back, so it stays in the minigame it is in",
       [](Options& o, const std::string&, std::string&) { return o.monkeyNoBack = true; }},
      {"--strict", "", "exit status non-zero when any error line was logged",
       [](Options& o, const std::string&, std::string&) { return o.strict = true; }},
      {"--check-assets", "", "loads every scene, template and table and reports every problem",
       [](Options& o, const std::string&, std::string&) { return o.checkAssets = true; }},
      {"--scene", "FILE", "start in this scene (a build-list name or a path under assets/)",
       [](Options& o, const std::string& v, std::string&) { return o.scene = v, true; }},
      {"--help", "", "this text", [](Options& o, const std::string&, std::string&) { return o.help = true; }},
  };
  return table;
}

const EngineFlag* findEngineFlag(const std::string& name) {
  for (const EngineFlag& f : engineFlags())
    if (f.name == name) return &f;
  return nullptr;
}

// The result points into the caller's vector, so it must not outlive it.
const CommandLineFlag* findExtraFlag(const std::vector<CommandLineFlag>& extra, const std::string& name) {
  for (const CommandLineFlag& f : extra)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

// Being signed, it accepts "-3"; " 3", "+3" and "3.5" are refused.
bool parseWholeNumber(const std::string& text, long long& out) { return parseNumber(text, out); }

// Does not reset out: options not named keep the values the caller passed in. When an engine flag
// is repeated, the last value stays.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error,
                      const std::vector<CommandLineFlag>& extra) {
  error.clear();
  for (std::size_t i = 0; i < extra.size(); ++i) {
    const std::string& name = extra[i].name;
    // Added flags are checked on each call, whether or not an argument uses them. A name holding
    // '=' could not be matched, since arguments are cut at their first '='; a bare "--" is too
    // short; and parse is called below without another test, so it has to be set.
    if (name.rfind("--", 0) != 0 || name.size() < 3 || name.find('=') != std::string::npos || !extra[i].parse) {
      error = "the added flag '" + name + "' needs a name like --name and a parser";
      return false;
    }
    // Compares with the entries before i alone, so a flag does not clash with itself and the
    // second of two equals is the one reported.
    bool earlier =
        std::any_of(extra.begin(), extra.begin() + i, [&](const CommandLineFlag& f) { return f.name == name; });
    if (findEngineFlag(name) || earlier) {
      error = "the flag " + name + " is defined twice";
      return false;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Cuts at the first '=', so "--config=a=b.json" gives the name "--config" and the value
    // "a=b.json".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const EngineFlag* own = findEngineFlag(name);
    const CommandLineFlag* added = own ? nullptr : findExtraFlag(extra, name);
    if (!own && !added) {
      error = "unknown option '" + name + "' (see --help)";
      return false;
    }
    bool takesValue = own ? !own->value.empty() : !added->value.empty();
    // The next argument is taken as it stands, even one that starts with "--": "--script --strict"
    // names a script called "--strict". An inline value may be empty, as in "--scene=".
    if (takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // Advancing i here keeps the loop from reading the value as a flag.
      value = args[++i];
    } else if (!takesValue && inlineValue) {
      error = name + " takes no value";
      return false;
    }
    // Added flags do not receive Options; their parsers must store the value themselves.
    if (own ? !own->set(out, value, error) : !added->parse(value, error)) {
      if (error.empty()) error = name + " does not take '" + value + "'";
      return false;
    }
  }
  // These combinations are tested after all arguments are read, so flag order does not matter:
  // "--renderer null --headless" passes.
  if (out.nullRenderer && !out.headless) {
    error = "--renderer null works with --headless only";
    return false;
  }
  // Compares with the default, so an explicit "--screen-scale 1" is accepted in a window.
  if (out.screenScale != 1 && !out.headless) {
    error = "--screen-scale works with --headless only (a window takes its own)";
    return false;
  }
  if (!out.audioOut.empty() && !out.headless) {
    error = "--audio-out works with --headless only (a window plays its sound on the device)";
    return false;
  }
  if (out.nullRenderer && !out.screenshot.empty()) {
    error = "screenshots need the software renderer, not --renderer null";
    return false;
  }
  // Both start at -1, so a value of 0 or more means the flag was given.
  if (out.seconds >= 0 && out.frames >= 0) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  return true;
}

std::string usageText(const std::vector<CommandLineFlag>& extra) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const EngineFlag& f : engineFlags()) lines.emplace_back(f.name + (f.value.empty() ? "" : " " + f.value), f.help);
  for (const CommandLineFlag& f : extra) lines.emplace_back(f.name + (f.value.empty() ? "" : " " + f.value), f.help);
  // The longest flag sets the help column. With the engine's flags alone that is "--renderer
  // software|null", 24 characters, so "--help" gets 24 - 6 + 2 = 20 spaces. The subtraction is
  // unsigned but cannot wrap, as width is the maximum over the same lines.
  std::size_t width = 0;
  for (const auto& [flag, help] : lines) width = std::max(width, flag.size());
  std::string text = "velbrooke [FLAG]...\n";
  for (const auto& [flag, help] : lines) text += "  " + flag + std::string(width - flag.size() + 2, ' ') + help + "\n";
  return text;
}

}  // namespace vb
