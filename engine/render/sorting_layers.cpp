/*
 * Holds the one list of layer names and turns a name into its position, which becomes the first
 * part of a renderer's sort key. Each set() raises the generation, so positions cached elsewhere
 * are looked up again.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vb {
namespace {

struct LayerState {
  std::vector<std::string> names{"Default"};
  int defaultIndex = 0;
  std::set<std::string> warned;
};

LayerState& state() {
  static LayerState s;
  return s;
}

}  // namespace

const std::vector<std::string>& SortingLayers::names() { return state().names; }

// {"Back", "Front"} becomes {"Default", "Back", "Front"}, while {"Back", "Default", "Front"} stays
// as given with a default index of 1. Forgetting the warned names lets a name still unknown in the
// new list be reported once more.
void SortingLayers::set(std::vector<std::string> backToFront) {
  LayerState& s = state();
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  s.names = std::move(backToFront);
  s.defaultIndex = static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
  s.warned.clear();
  ++generation_;
}

bool SortingLayers::loadFromFile(const std::string& path) {
  std::string text, why;
  if (!readTextFile(path, text, kMaxSettingsFileBytes, &why)) {
    Log::error(path + ": cannot read the file (" + why + ")");
    return false;
  }
  nlohmann::json j;
  if (!parseJsonText(text, j, why)) {
    Log::error(path + ": " + why);
    return false;
  }
  if (j.is_object() && j.contains("layers")) j = j["layers"];
  if (!j.is_array()) {
    Log::error(path + ": expected a list of sorting layer names");
    return false;
  }
  // Names are gathered apart and handed to set() only when all are texts, so a broken file leaves
  // the current layers untouched.
  std::vector<std::string> names;
  for (const auto& item : j) {
    if (!item.is_string()) {
      Log::error(path + ": sorting layer names must be texts");
      return false;
    }
    names.push_back(item.get<std::string>());
  }
  set(std::move(names));
  return true;
}

// A name listed twice resolves to its first position.
int SortingLayers::indexOf(const std::string& name) {
  LayerState& s = state();
  for (std::size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == name) return static_cast<int>(i);
  if (s.warned.insert(name).second) Log::warning("unknown sorting layer '" + name + "', drawn as 'Default'");
  return s.defaultIndex;
}

int SortingLayers::defaultIndex() { return state().defaultIndex; }

}  // namespace vb
