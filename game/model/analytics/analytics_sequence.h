#pragma once
// A funnel tracker: reports each step of an ordered list once per device, and
// only in order, as the engine-analytics event eventName with key = the step.
// The position of the last step reported is kept in the settings under key.
#include <cstdint>
#include <string>
#include <vector>

namespace vb::Model {

class AnalyticsSequence {
 public:
  // Reads the stored progress of key (-1 when there is none).
  AnalyticsSequence(std::string eventName, std::string key);

  // The event sent for every step.
  std::string eventName;
  // The event's value name and the settings key of the progress.
  std::string key;
  // The steps in order.
  std::vector<std::string> events;
  // Position of the last step reported; -1 for none.
  std::int16_t state = -1;

  void setEvents(std::vector<std::string> steps) { events = std::move(steps); }
  // Reports every position whose step is named so, in order, when it is the next one.
  void saveNextEvent(const std::string& step);
  // Reports the step at this position when it is the one after state.
  void saveNextEvent(std::int16_t position);
};

}  // namespace vb::Model
