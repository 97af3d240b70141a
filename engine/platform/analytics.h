#pragma once
// The engine's analytics module: custom events with text, integer, float and
// boolean values. Every event (also those of the analytics service client, through
// record) is written as one JSON object a line to the events file when one is set
// (--events-out), and the last few are kept for tests. Custom events then go on to
// the sink, where the platform's analytics client queues them for sending.
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace vb {

using AnalyticsValue = std::variant<std::string, int, float, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// One event as it was written.
struct AnalyticsEvent {
  std::string source;  // "module" for custom events; the client's name otherwise
  std::string name;    // the event name
  std::string line;    // the JSON object written for it, without the line break
};

class Analytics {
 public:
  // Takes each custom event after it was written: its name and its parameters as a JSON object.
  using Sink = std::function<void(const std::string& name, const nlohmann::json& params)>;

  // A custom event of the engine module: {"source":"module","name":...,"time":...,"params":{...}},
  // then to the sink.
  static void customEvent(const std::string& name, const AnalyticsParams& params = {});
  // Where custom events go from now on (empty: nowhere). Called on the thread that raised the event.
  static void setSink(Sink sink);
  // An event of any source with parameters already in JSON (an object). "time" is game seconds.
  static void record(const std::string& source, const std::string& name, const nlohmann::json& params);

  // Appends every event to this file from now on (empty closes it). False when it cannot be opened.
  static bool setEventsFile(const std::string& path);
  // The most recent events, oldest first.
  static std::vector<AnalyticsEvent> recent();
  // How many recent events are kept (default 256).
  static void setRecentLimit(std::size_t count);
  static void clearRecent();
};

}  // namespace vb
