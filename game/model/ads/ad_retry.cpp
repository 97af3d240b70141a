/*
 * Works out how long to wait after each failed ad load in a row.
 */
#include "game/model/ads/ad_retry.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/deployment_settings.h"

namespace vb::Model {

void AdRetry::loadSettings() {
  const DeploymentSettings& settings = DeploymentSettings::global();
  double first = settings.getNumber("ads_retry_first_seconds", firstSeconds);
  double most = settings.getNumber("ads_retry_max_seconds", maxSeconds);
  if (first > 0) firstSeconds = first;
  if (most > 0) maxSeconds = most;
  // A first wait of 10 with a maximum of 5 raises the maximum to 10.
  maxSeconds = std::max(maxSeconds, firstSeconds);
}

double AdRetry::failed() {
  ++failures_;
  // 2^(failures - 1), without overflowing for long offline runs.
  double factor = std::ldexp(1.0, std::min(failures_ - 1, 30));
  // With the defaults the waits are 2, 4, 8, 16, 32, 64 and then 120, since 128 is capped.
  return std::min(maxSeconds, firstSeconds * factor);
}

}  // namespace vb::Model
