// Deployment settings (config/default.json and --config), then every key through
// every typed getter.
#include "engine/platform/deployment_settings.h"

#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(deployment_settings) {
  vb::DeploymentSettings settings;
  if (!settings.merge(vb::fuzz::text(data, size), "fuzz.json")) return;
  for (const std::string& key : settings.keys()) {
    settings.getString(key);
    settings.getInt(key);
    settings.getNumber(key);
    settings.getBool(key);
    settings.getStringList(key);
    settings.getIntList(key);
  }
}
