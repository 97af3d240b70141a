/*
 * Turns each event into one JSON line, appends it to an optional events file and keeps it in a
 * bounded list, all in one state object guarded by one mutex. A custom event is converted from
 * variants to JSON, passes through record first and is then given to the installed sink; an event
 * that enters through record directly does not reach the sink. The sink runs after the lock is
 * released, so it may itself call back into this class.
 */
#include "engine/platform/analytics.h"

#include <charconv>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace vb {
namespace {

struct AnalyticsState {
  std::mutex mutex;
  std::ofstream file;
  std::string filePath;
  bool writeFailed = false;
  std::deque<AnalyticsEvent> recent;
  std::size_t limit = 256;
  std::shared_ptr<const Analytics::Sink> sink;
};

// Built at first use, so an event raised while other static objects are being constructed still
// finds a working state.
AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

// The float's shortest decimal form as a double, so 0.1f is written 0.1.
double shortest(float f) {
  // A plain widening of 0.1f would print as 0.10000000149011612. Going through text gives "0.1",
  // which reads back as the double 0.1. The last byte is held back for the terminator that strtod
  // needs.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace

void Analytics::customEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    std::visit(
        [&, k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>)
            json[k] = shortest(v);
          else
            json[k] = v;
        },
        value);
  }
  record("module", name, json);
  if (name.empty()) return;  // logged and dropped
  // The shared pointer is copied under the lock and called outside it. A setSink on another thread
  // can then replace the sink without destroying the one that is still running.
  std::shared_ptr<const Sink> sink;
  {
    std::lock_guard lock(state().mutex);
    sink = state().sink;
  }
  if (sink) (*sink)(name, json);
}

void Analytics::setSink(Sink sink) {
  // An empty function becomes a null pointer, so customEvent needs only one test.
  auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  std::lock_guard lock(state().mutex);
  state().sink = std::move(next);
}

void Analytics::record(const std::string& source, const std::string& name, const nlohmann::json& params) {
  if (name.empty()) {
    Log::error("analytics: an event from " + source + " has no name; dropped");
    return;
  }
  nlohmann::json event = {{"source", source}, {"name", name}};
  // Without a current world the event has no "time" key at all.
  if (World* w = World::currentOrNull()) event["time"] = w->time().time;
  event["params"] = params.is_object() ? params : nlohmann::json::object();
  // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
  // would throw out of the logging call.
  AnalyticsEvent e{source, name, event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};

  AnalyticsState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) {
    s.file << e.line << '\n';
    // Flushed line by line, so events already recorded are in the file if the process dies later.
    s.file.flush();
    if (!s.file && !s.writeFailed) {
      s.writeFailed = true;
      Log::error("analytics: cannot write to the events file " + s.filePath);
    }
  }
  // The move must come after the file write, which still reads the line. With a limit of 0 the
  // event is added and removed again at once.
  s.recent.push_back(std::move(e));
  while (s.recent.size() > s.limit) s.recent.pop_front();
}

bool Analytics::setEventsFile(const std::string& path) {
  AnalyticsState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  s.filePath = path;
  s.writeFailed = false;
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!s.file.is_open()) {
    Log::error("analytics: cannot open the events file " + path);
    return false;
  }
  return true;
}

std::vector<AnalyticsEvent> Analytics::recent() {
  std::lock_guard lock(state().mutex);
  return {state().recent.begin(), state().recent.end()};
}

void Analytics::setRecentLimit(std::size_t count) {
  std::lock_guard lock(state().mutex);
  state().limit = count;
  while (state().recent.size() > count) state().recent.pop_front();
}

void Analytics::clearRecent() {
  std::lock_guard lock(state().mutex);
  state().recent.clear();
}

}  // namespace vb
