/*
 * Holds the process's one analytics client and ties it to the engine: a sink passes custom events
 * to it, and a frame-end system drives its sending with game time. The helpers turn typed
 * parameters into a JSON object and test names before they are sent.
 */
#include "engine/platform/analytics/analytics_client.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/analytics/collector_client.h"
#include "engine/platform/global_service.h"
#include "engine/platform/web.h"

namespace vb {
namespace {

GlobalService<AnalyticsClient>& globalClient() {
  // The web client is made first so that it outlives the client's request in flight.
  static Web& web = Web::global();
  (void)web;
  // Function-local statics are destroyed in reverse order of construction, so the order of these
  // two declarations is what keeps the web client alive longer.
  static GlobalService<AnalyticsClient> g;
  return g;
}

}  // namespace

AnalyticsClient& AnalyticsClient::global() { return globalClient().get<CollectorClient>(); }

void AnalyticsClient::setGlobal(std::unique_ptr<AnalyticsClient> client) { globalClient().set(std::move(client)); }

bool AnalyticsClient::openGlobal(const std::string& dataFolder) {
  auto* collector = dynamic_cast<CollectorClient*>(&global());
  return collector && collector->open(dataFolder);
}

void AnalyticsClient::forwardModuleEvents(bool on) {
  if (!on) {
    Analytics::setSink(nullptr);
    return;
  }
  // The client is looked up again for each event, so one installed later by setGlobal receives
  // events without a new sink.
  Analytics::setSink(
      [](const std::string& name, const nlohmann::json& params) { global().logModuleEvent(name, params); });
}

nlohmann::json analyticsParamsJson(const AnalyticsParameters& params) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& p : params) std::visit([&](const auto& v) { json[p.name] = v; }, p.value);
  return json;
}

bool isAnalyticsName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  // Plain ASCII ranges keep the test independent of the locale. The length limit counts bytes, and
  // the bytes of an accented letter fail here.
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

void AnalyticsClientSystem::onFrameEnd(World& world) { AnalyticsClient::global().update(world.time().time); }

}  // namespace vb
