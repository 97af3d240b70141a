#pragma once
// Deployment settings: hosts, addresses, ad identifiers, the debug code. They are
// data in config/default.json, found like the assets (beside or above the
// executable, then the working folder and above), and a --config file overrides
// them key by key. Values are never written to the log: errors name the file and
// the key only.
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace vb {

class DeploymentSettings {
 public:
  DeploymentSettings();
  ~DeploymentSettings();
  DeploymentSettings(const DeploymentSettings&) = delete;
  DeploymentSettings& operator=(const DeploymentSettings&) = delete;

  // The settings of the process.
  static DeploymentSettings& global();
  // config/default.json beside or above the executable's folder, else the working folder
  // and above; empty when there is none.
  static std::string findDefaultFile(const std::string& executableFolder);

  // Replaces everything with defaultsFile, then overrideFile (if given) key by key. A file
  // that is missing or broken logs one error and adds nothing. False when either failed.
  bool load(const std::string& defaultsFile, const std::string& overrideFile = {});
  // Adds the members of a JSON object over the current values; source names it in errors.
  bool merge(const std::string& jsonText, const std::string& source);
  void clear();

  bool has(const std::string& key) const;
  // The value, or fallback when the key is missing or holds another type (logged once per key).
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  long long getInt(const std::string& key, long long fallback = 0) const;
  double getNumber(const std::string& key, double fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::vector<std::string> getStringList(const std::string& key, const std::vector<std::string>& fallback = {}) const;
  std::vector<int> getIntList(const std::string& key, const std::vector<int>& fallback = {}) const;
  // The keys present, sorted.
  std::vector<std::string> keys() const;

 private:
  bool mergeLocked(const std::string& jsonText, const std::string& source);
  void wrongType(const std::string& key, const char* wanted) const;

  mutable std::mutex mutex_;
  std::unique_ptr<nlohmann::json> values_;      // an object
  std::map<std::string, std::string> sources_;  // key -> file it came from
  mutable std::set<std::string> reported_;
};

}  // namespace vb
