/*
 * Keeps one JSON object of settings, merged key by key from files or texts, and hands out typed
 * copies of its values. load() empties the store and merges the defaults and then the override, so
 * the later source wins; merge() adds to what is there. Each getter looks up its key, checks the
 * JSON type and falls back to the caller's value, with wrongType() logging the mismatch. One mutex
 * guards the values, their sources and the keys already reported.
 */
#include "engine/platform/deployment_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
using Json = nlohmann::json;
namespace {

// Tries config/default.json in start and then in each parent. From /opt/game/bin it looks under
// /opt/game/bin, /opt/game, /opt and /, and the first hit wins. A folder that cannot be examined
// counts as having no file.
std::string searchUp(fs::path start) {
  std::error_code ec;
  for (fs::path p = start; !p.empty(); p = p.parent_path()) {
    fs::path candidate = p / "config" / "default.json";
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
    // The root is its own parent, so without this the loop would never end.
    if (p == p.parent_path()) break;
  }
  return {};
}

}  // namespace

// The store starts as an object, not JSON null, because the lookups and merges work on object
// members.
DeploymentSettings::DeploymentSettings() : values_(std::make_unique<Json>(Json::object())) {}
// Defined here because the header only forward-declares the JSON type, and the unique_ptr needs it
// complete to delete it.
DeploymentSettings::~DeploymentSettings() = default;

DeploymentSettings& DeploymentSettings::global() {
  static DeploymentSettings settings;
  return settings;
}

std::string DeploymentSettings::findDefaultFile(const std::string& executableFolder) {
  std::error_code ec;
  if (!executableFolder.empty()) {
    // Made absolute so that the climb can go past the first folder of a relative path.
    std::string found = searchUp(fs::absolute(executableFolder, ec));
    if (!found.empty()) return found;
  }
  return searchUp(fs::current_path(ec));
}

void DeploymentSettings::clear() {
  std::lock_guard lock(mutex_);
  *values_ = Json::object();
  sources_.clear();
  reported_.clear();
}

bool DeploymentSettings::load(const std::string& defaultsFile, const std::string& overrideFile) {
  // clear() takes the mutex itself, and the mutex is not recursive, so this call has to come
  // before the lock.
  clear();
  std::lock_guard lock(mutex_);
  bool ok = true;
  auto read = [&](const std::string& file, const char* role) {
    std::string text;
    if (file.empty()) {
      Log::error(std::string("deployment settings: no config/default.json found; the game's defaults are used"));
      return false;
    }
    std::string why;
    if (!readTextFile(file, text, kMaxSettingsFileBytes, &why)) {
      Log::error("deployment settings: cannot read the " + std::string(role) + " file " + file + " (" + why +
                 "); the game's defaults are used for its keys");
      return false;
    }
    return mergeLocked(text, file);
  };
  // read() stands on the left of && so that it runs whatever ok holds; a failed defaults file does
  // not stop the override from being read.
  ok = read(defaultsFile, "default") && ok;
  if (!overrideFile.empty()) ok = read(overrideFile, "--config") && ok;
  return ok;
}

bool DeploymentSettings::merge(const std::string& jsonText, const std::string& source) {
  std::lock_guard lock(mutex_);
  return mergeLocked(jsonText, source);
}

// The caller holds mutex_. Both checks come before the first change, so a rejected text leaves the
// current values untouched.
bool DeploymentSettings::mergeLocked(const std::string& jsonText, const std::string& source) {
  Json parsed;
  std::string why;
  if (!parseJsonText(jsonText, parsed, why)) {
    // The reason names a place in the text, never the text itself, which may be a secret.
    Log::error("deployment settings: " + source + " is not usable JSON (" + why + "); none of its values are used");
    return false;
  }
  if (!parsed.is_object()) {
    Log::error("deployment settings: " + source + " must hold one JSON object; none of its values are used");
    return false;
  }
  for (auto& [key, value] : parsed.items()) {
    // A new value may have a wrong type of its own, so the key may be reported again.
    reported_.erase(key);
    // A null removes the key. If the defaults hold "port": 80 and the override "port": null,
    // has("port") is false and getInt("port", 5) gives 5.
    if (value.is_null()) {
      values_->erase(key);
      sources_.erase(key);
      continue;
    }
    (*values_)[key] = value;
    // Remembers the latest source, so a warning names the file whose value is in force.
    sources_[key] = source;
  }
  return true;
}

// The caller holds mutex_. reported_ is mutable so that the const getters can record a key here; a
// second mismatch on the same key stays silent, even when another type was wanted.
void DeploymentSettings::wrongType(const std::string& key, const char* wanted) const {
  if (!reported_.insert(key).second) return;
  auto it = sources_.find(key);
  Log::warning("deployment settings: '" + key + "'" + (it != sources_.end() ? " in " + it->second : "") + " is not " +
               wanted + "; using the default");
}

bool DeploymentSettings::has(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_->contains(key);
}

std::string DeploymentSettings::getString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (!it->is_string()) {
    wrongType(key, "a text");
    return fallback;
  }
  return it->get<std::string>();
}

long long DeploymentSettings::getInt(const std::string& key, long long fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  // A number written with a fraction part, such as 3.0, is stored as floating point and does not
  // pass.
  if (!it->is_number_integer()) {
    wrongType(key, "a whole number");
    return fallback;
  }
  return it->get<long long>();
}

double DeploymentSettings::getNumber(const std::string& key, double fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  // Whole numbers pass too: 3 comes back as 3.0.
  if (!it->is_number()) {
    wrongType(key, "a number");
    return fallback;
  }
  return it->get<double>();
}

bool DeploymentSettings::getBool(const std::string& key, bool fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (!it->is_boolean()) {
    wrongType(key, "true or false");
    return fallback;
  }
  return it->get<bool>();
}

std::vector<std::string> DeploymentSettings::getStringList(const std::string& key,
                                                           const std::vector<std::string>& fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  std::vector<std::string> out;
  if (it->is_array()) {
    for (const Json& v : *it) {
      // One item of another type rejects the whole list, not just that item. An empty array is
      // valid and returns an empty list, not the fallback.
      if (!v.is_string()) {
        wrongType(key, "a list of texts");
        return fallback;
      }
      out.push_back(v.get<std::string>());
    }
    return out;
  }
  {
    wrongType(key, "a list of texts");
    return fallback;
  }
}

std::vector<int> DeploymentSettings::getIntList(const std::string& key, const std::vector<int>& fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  std::vector<int> out;
  if (it->is_array()) {
    for (const Json& v : *it) {
      // As in getStringList, a single bad item gives up the list: [1, 2.5] returns the fallback,
      // not [1].
      if (!v.is_number_integer()) {
        wrongType(key, "a list of whole numbers");
        return fallback;
      }
      out.push_back(v.get<int>());
    }
    return out;
  }
  {
    wrongType(key, "a list of whole numbers");
    return fallback;
  }
}

std::vector<std::string> DeploymentSettings::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // The JSON object keeps its members in a map ordered by key, which makes the result sorted.
  for (auto it = values_->begin(); it != values_->end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace vb
