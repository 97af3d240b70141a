/*
 * Keeps a funnel's position in memory and in the settings, so progress carries over to the next
 * run. The constructor loads it, the name overload turns a step into positions, and the position
 * overload checks, sends and stores.
 */
#include "game/model/analytics/analytics_sequence.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/settings_store.h"

namespace vb::Model {

AnalyticsSequence::AnalyticsSequence(std::string eventName_, std::string key_)
    : eventName(std::move(eventName_)), key(std::move(key_)) {
  int stored = SettingsStore::global().getInt(key, -1);
  if (stored < -1 || stored > std::numeric_limits<std::int16_t>::max()) {
    Log::warning("AnalyticsSequence: the stored progress of '" + key + "' is out of range; starting again");
    stored = -1;
  }
  state = static_cast<std::int16_t>(stored);
}

void AnalyticsSequence::saveNextEvent(const std::string& step) {
  // A repeated name can advance more than once: with steps a, a, b and state -1, one call with a
  // reports positions 0 and 1.
  for (std::size_t s = 0; s < events.size() && s <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
       ++s)
    if (events[s] == step) saveNextEvent(static_cast<std::int16_t>(s));
}

void AnalyticsSequence::saveNextEvent(std::int16_t position) {
  // With state 1, position 2 passes; a repeat, a skipped step or a position past the list sends
  // nothing.
  if (position != state + 1 || position < 0 || static_cast<std::size_t>(position) >= events.size()) return;
  Analytics::customEvent(eventName, {{key, events[static_cast<std::size_t>(position)]}});
  SettingsStore::global().setInt(key, position);
  state = position;
}

}  // namespace vb::Model
