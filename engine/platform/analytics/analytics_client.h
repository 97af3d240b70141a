#pragma once
// The analytics service client: named events with typed parameters, logged from
// the main thread. The process's client is a CollectorClient (queued in the data
// folder, posted in batches); tests may install another.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/system.h"

namespace vb {

// A parameter value: an integer, a float or a text.
using AnalyticsParamValue = std::variant<long long, double, std::string>;

// One named parameter of an event.
struct AnalyticsParameter {
  std::string name;           // the parameter's name
  AnalyticsParamValue value;  // its value
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // Logs one event. Main thread.
  virtual void logEvent(const std::string& name, const AnalyticsParameters& params) = 0;
  // Takes one custom event of the engine's analytics module, already written to its events
  // file (parameters as a JSON object). A client that sends events queues it with its own;
  // this one drops it.
  virtual void logModuleEvent(const std::string& /*name*/, const nlohmann::json& /*params*/) {}
  // Called once a frame with the game time in seconds: sends what is due.
  virtual void update(double /*now*/) {}
  // Sends what waits at the next update without waiting for the batch interval (the game
  // goes to the background).
  virtual void flush() {}

  // The client of the process: a CollectorClient in memory until openGlobal().
  static AnalyticsClient& global();
  // Replaces the process's client; nullptr goes back to a fresh in-memory CollectorClient.
  static void setGlobal(std::unique_ptr<AnalyticsClient> client);
  // Keeps the process's CollectorClient queue in dataFolder from now on (the app at start).
  // False when the queue cannot be opened there, or the client is not a CollectorClient.
  static bool openGlobal(const std::string& dataFolder);
  // Hands every custom event of the engine's analytics module to the process's client from
  // now on (the app at start); false stops it.
  static void forwardModuleEvents(bool on = true);
};

// The parameters as a JSON object, name to value (a repeated name keeps the last value).
nlohmann::json analyticsParamsJson(const AnalyticsParameters& params);

// Whether an event or parameter name can be sent: 1 to 40 letters, digits, '_' or '-'.
bool isAnalyticsName(const std::string& name);

// Calls update() on the process's client at the end of every frame.
class AnalyticsClientSystem : public System {
 public:
  void onFrameEnd(World& world) override;
};

}  // namespace vb
