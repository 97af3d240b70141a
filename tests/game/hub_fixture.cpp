/*
 * Picks the events named "minigame" out of the recent analytics and returns each one's params
 * object as compact JSON text, in recorded order.
 */
#include "tests/game/hub_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/scene/reflect_impl.h"

namespace vb::test {

VB_REFLECT(HubRecorder) {}

std::vector<std::string> HubFixture::minigameEvents() const {
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : Analytics::recent())
    if (e.name == "minigame") out.push_back(nlohmann::json::parse(e.line)["params"].dump());
  return out;
}

}  // namespace vb::test
