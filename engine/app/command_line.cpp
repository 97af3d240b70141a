#include "engine/app/command_line.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace vb {
namespace {

std::set<std::string>& unavailable() {
  static std::set<std::string> flags = {"--minigame", "--monkey"};
  return flags;
}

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

struct Flag {
  bool takesValue;
  Setter set;
};

const std::map<std::string, Flag>& flags() {
  static const std::map<std::string, Flag> table = {
      {"--headless", {false, [](Options& o, const std::string&, std::string&) { return o.headless = true; }}},
      {"--strict", {false, [](Options& o, const std::string&, std::string&) { return o.strict = true; }}},
      {"--check-assets", {false, [](Options& o, const std::string&, std::string&) { return o.checkAssets = true; }}},
      {"--help", {false, [](Options& o, const std::string&, std::string&) { return o.help = true; }}},
      {"--renderer",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (v != "software" && v != "null") {
            e = "--renderer takes software or null, not '" + v + "'";
            return false;
          }
          o.nullRenderer = v == "null";
          return true;
        }}},
      {"--size",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          auto x = v.find('x');
          int w = 0, h = 0;
          if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 1 ||
              h < 1 || w > 16384 || h > 16384) {
            e = "--size takes WIDTHxHEIGHT in pixels, like 1280x720, not '" + v + "'";
            return false;
          }
          o.width = w;
          o.height = h;
          return true;
        }}},
      {"--seconds",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (!parseNumber(v, o.seconds) || o.seconds < 0) {
            e = "--seconds takes a number of seconds, not '" + v + "'";
            return false;
          }
          return true;
        }}},
      {"--frames",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (!parseNumber(v, o.frames) || o.frames < 0) {
            e = "--frames takes a whole number, not '" + v + "'";
            return false;
          }
          return true;
        }}},
      {"--seed",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (!parseNumber(v, o.seed)) {
            e = "--seed takes a whole number, not '" + v + "'";
            return false;
          }
          return true;
        }}},
      {"--minigame",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (!parseNumber(v, o.minigame) || o.minigame < 0) {
            e = "--minigame takes a catalogue index, not '" + v + "'";
            return false;
          }
          return true;
        }}},
      {"--monkey",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (!parseNumber(v, o.monkey) || o.monkey < 0) {
            e = "--monkey takes a number of gestures, not '" + v + "'";
            return false;
          }
          return true;
        }}},
      {"--lang",
       {true,
        [](Options& o, const std::string& v, std::string& e) {
          if (v != "en" && v != "es" && v != "pt") {
            e = "--lang takes en, es or pt, not '" + v + "'";
            return false;
          }
          o.lang = v;
          return true;
        }}},
      {"--scene", {true, [](Options& o, const std::string& v, std::string&) { return o.scene = v, true; }}},
      {"--script", {true, [](Options& o, const std::string& v, std::string&) { return o.script = v, true; }}},
      {"--screenshot", {true, [](Options& o, const std::string& v, std::string&) { return o.screenshot = v, true; }}},
      {"--data-dir", {true, [](Options& o, const std::string& v, std::string&) { return o.dataDir = v, true; }}},
      {"--config", {true, [](Options& o, const std::string& v, std::string&) { return o.config = v, true; }}},
      {"--log-out", {true, [](Options& o, const std::string& v, std::string&) { return o.logOut = v, true; }}},
      {"--events-out", {true, [](Options& o, const std::string& v, std::string&) { return o.eventsOut = v, true; }}},
  };
  return table;
}

}  // namespace

void setFlagAvailable(const std::string& flag, bool available) {
  if (available)
    unavailable().erase(flag);
  else
    unavailable().insert(flag);
}

bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    auto it = flags().find(name);
    if (it == flags().end()) {
      error = "unknown option '" + name + "' (see --help)";
      return false;
    }
    if (unavailable().count(name)) {
      error = name + " is not available in this build yet";
      return false;
    }
    if (it->second.takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
    } else if (!it->second.takesValue && inlineValue) {
      error = name + " takes no value";
      return false;
    }
    if (!it->second.set(out, value, error)) return false;
  }
  if (out.nullRenderer && !out.headless) {
    error = "--renderer works with --headless only";
    return false;
  }
  if (out.nullRenderer && !out.screenshot.empty()) {
    error = "screenshots need the software renderer, not --renderer null";
    return false;
  }
  if (out.seconds >= 0 && out.frames >= 0) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  return true;
}

std::string usageText() {
  return "velbrooke [--headless] [--renderer software|null] [--size WxH] [--seconds S | --frames N] [--seed N]\n"
         "          [--minigame INDEX] [--lang en|es|pt] [--data-dir DIR] [--config FILE]\n"
         "          [--script FILE] [--screenshot PATH] [--events-out FILE] [--log-out FILE]\n"
         "          [--monkey N] [--strict] [--check-assets] [--scene FILE]\n";
}

}  // namespace vb
