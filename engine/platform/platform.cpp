/*
 * Brings up the process-wide platform services in dependency order: the deployment settings come
 * first because the web limits are read from them, and the data folder is fixed before the
 * settings store and the analytics client open in it. A failed step clears the result but does not
 * stop the later ones.
 */
#include "engine/platform/platform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/ads/ads_sdk.h"
#include "engine/platform/analytics.h"
#include "engine/platform/analytics/analytics_client.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/device_language.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/open_url.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/vibrator.h"
#include "engine/platform/web.h"

namespace vb {

bool startPlatform(const PlatformSetup& setup) {
  bool ok = true;
  DeploymentSettings& settings = DeploymentSettings::global();
  // The call stands left of && so that it runs even when ok is already false; the steps below do
  // the same.
  ok = settings.load(setup.defaultsFile, setup.configFile) && ok;
  Web& web = Web::global();
  web.setAllowInsecureLoopback(settings.getBool("allow_insecure_loopback", false));
  WebOptions limits;
  limits.timeoutSeconds = settings.getNumber("web_timeout_seconds", limits.timeoutSeconds);
  // A zero or negative limit is raised to 1 before the cast, because -1 as a size_t would become
  // an enormous limit.
  limits.maxBytes = static_cast<std::size_t>(
      std::max<long long>(1, settings.getInt("web_max_bytes", static_cast<long long>(limits.maxBytes))));
  web.setDefaultOptions(limits);

  if (!setup.dataDir.empty()) DataFolder::setPath(setup.dataDir);
  std::string folder = DataFolder::path();
  if (folder.empty()) {
    ok = false;  // DataFolder has said why; settings stay in memory
  } else {
    ok = SettingsStore::open(folder) && ok;
    ok = AnalyticsClient::openGlobal(folder) && ok;
  }
  AnalyticsClient::forwardModuleEvents();

  if (!setup.eventsOut.empty()) ok = Analytics::setEventsFile(setup.eventsOut) && ok;
  if (!setup.lang.empty() && !setDeviceLanguageOverride(setup.lang)) {
    Log::error("--lang: unknown language '" + setup.lang + "'; using the device's");
    ok = false;
  }
  if (setup.headless) {
    Vibrator::global().setUseDevice(false);
    setUrlOpener([](const std::string&) {
      Log::info("open URL: a web page would open here (headless)");
      return true;
    });
  }
  return ok;
}

// Each system is looked up first, so a second call on the same world adds no duplicates.
void addPlatformSystems(World& world) {
  if (!world.system<MainThreadQueueSystem>()) world.addSystem<MainThreadQueueSystem>();
  if (!world.system<AdsSdkSystem>()) world.addSystem<AdsSdkSystem>();
  if (!world.system<AnalyticsClientSystem>()) world.addSystem<AnalyticsClientSystem>();
}

}  // namespace vb
