// A remote-configuration answer, then each of its values through the game's range
// checks as a whole number and as a menu order.
#include "game/model/analytics/remote_values.h"

#include "engine/platform/remote_config/http_remote_config.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(remote_values) {
  std::map<std::string, std::string> values;
  std::string error;
  if (!vb::HttpRemoteConfig::readAnswer(vb::fuzz::text(data, size), values, error)) return;
  for (const auto& [key, text] : values) {
    vb::RemoteValue value{text, vb::ValueSource::Remote};
    value.asNumber();
    vb::Model::remoteWholeNumber("fuzz", key, value, 10, 3600);
    vb::Model::remoteMenuOrder("fuzz", key, value, 36);
  }
}
