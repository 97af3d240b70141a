/*
 * Independent helpers for colours, number lists, plane geometry, a network check and a look-up of
 * installed packages. Several come in pairs, where the short form supplies the global or
 * current-world object and the long form does the work with what it is given. The network check is
 * the one that spans time: it returns a probe at once, and the caller polls available() on it.
 */
#include "game/helpers/tools.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/host_bridge.h"

namespace vb {

namespace {

// Searches from the start after each removal, so a match formed by the joined ends goes too:
// removing 0x from 00xx leaves nothing. The search text must not be empty, or the loop would not
// end.
void eraseAll(std::string& text, const std::string& what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Tools::hexToColor(const std::string& hex) {
  std::string digits = hex;
  eraseAll(digits, "0x");
  eraseAll(digits, "#");
  // Seven digits, or more than eight, count as six and the rest is ignored. #FF8000 gives 1,
  // 128/255 (about 0.5), 0 and alpha 1.
  std::size_t needed = digits.size() == 8 ? 8 : 6;
  bool good = digits.size() >= 6;
  for (std::size_t i = 0; good && i < needed; ++i) good = hexDigit(digits[i]) >= 0;
  if (!good) {
    Log::warning("hexToColor: '" + hex + "' is not a colour (six or eight hexadecimal digits); using white");
    return Color::white();
  }
  auto byte = [&](std::size_t at) { return (hexDigit(digits[at]) * 16 + hexDigit(digits[at + 1])) / 255.0f; };
  return {byte(0), byte(2), byte(4), needed == 8 ? byte(6) : 1.0f};
}

// The end value is left out: 0 to 3 gives 0, 1, 2; 3 to 0 gives 3, 2, 1; equal values give an
// empty list.
std::vector<int> Tools::GenerateConsecutiveNumbers(int init, int end) {
  std::vector<int> out;
  int step = end >= init ? 1 : -1;
  for (int v = init; v != end; v += step) out.push_back(v);
  return out;
}

void Tools::ShuffleNumbers(std::vector<int>& numbers) {
  World* w = World::currentOrNull();
  if (w) {
    ShuffleNumbers(numbers, w->random());
  } else {
    // Static, so successive calls continue one sequence instead of restarting it.
    static Random fallback;
    ShuffleNumbers(numbers, fallback);
  }
}

void Tools::ShuffleNumbers(std::vector<int>& numbers, Random& random) {
  int n = static_cast<int>(numbers.size());
  for (int i = 0; i < n; ++i) {
    // Fisher-Yates: drawing only from i onwards leaves the places already settled alone.
    int j = random.rangeInt(i, n - 1);
    std::swap(numbers[i], numbers[j]);
  }
}

// Signed angle in degrees from the positive x axis to the line from vec1 to vec2. From (0,0) to
// (0,-2) acos gives 90 and the lower y makes it -90. Equal points give 0. The clamp keeps rounding
// from pushing the ratio outside acos's domain.
float Tools::AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
  Vec2 d = vec2 - vec1;
  float len = d.length();
  if (len <= 0) return 0;
  float angle = std::acos(std::clamp(d.x / len, -1.0f, 1.0f)) * kRadToDeg;
  return vec2.y < vec1.y ? -angle : angle;
}

bool Tools::lineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
  Vec2 a = p2 - p1, b = p3 - p4, c = p1 - p3;
  auto overlap = [](float a1, float a2, float b1, float b2) {
    return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
  };
  // Cheap rejection: segments whose bounding boxes are apart cannot meet.
  if (!overlap(p1.x, p2.x, p3.x, p4.x) || !overlap(p1.y, p2.y, p3.y, p4.y)) return false;
  float f = a.y * b.x - a.x * b.y;
  float d = b.y * c.x - b.x * c.y;
  float e = a.x * c.y - a.y * c.x;
  // Parallel segments, even ones lying on each other, report no crossing and leave intersection
  // unchanged.
  if (f == 0) return false;
  // d/f and e/f are the fractions along the first and second segment; comparing with f tests for 0
  // to 1 without dividing, and touching ends count. For (0,0)-(4,4) and (0,4)-(4,0), f is -32 and
  // d and e are -16, so both fractions are 0.5 and the point is (2,2).
  if (f > 0 && (d < 0 || d > f || e < 0 || e > f)) return false;
  if (f < 0 && (d > 0 || d < f || e > 0 || e < f)) return false;
  intersection = p1 + a * (d / f);
  return true;
}

// False while the request is still running as well as after a failure; done() tells the two apart.
bool NetworkProbe::available() const {
  return request_ && request_->done() && request_->error().empty() &&
         Tools::probeAnswerHasMarker(request_->status(), request_->body(), marker_);
}

// Accepts status 200 to 298 with the marker in the first 80 bytes, so a successful answer holding
// some other page, such as a login page, does not count.
bool Tools::probeAnswerHasMarker(int status, const std::string& body, const std::string& marker) {
  if (status < 200 || status > 298) return false;
  std::string head = body.substr(0, 80);
  return !head.empty() && head.find(marker) != std::string::npos;
}

NetworkProbePtr Tools::internetNetworkAvailable() {
  return internetNetworkAvailable(Web::global(), DeploymentSettings::global());
}

NetworkProbePtr Tools::internetNetworkAvailable(Web& web, const DeploymentSettings& settings) {
  auto probe = std::make_shared<NetworkProbe>();
  std::string url = settings.getString("network_probe_url");
  probe->marker_ = settings.getString("network_probe_marker");
  if (url.empty() || probe->marker_.empty()) {
    Log::warning(
        "internetNetworkAvailable: network_probe_url or network_probe_marker is not set; reporting no network");
    // A probe without a request stays unavailable, so callers need no null check.
    return probe;
  }
  WebOptions options = web.defaultOptions();
  double timeout = settings.getNumber("network_probe_timeout_seconds", 3);
  // Written as a negation so that NaN also falls back to 3 seconds.
  if (!(timeout > 0)) timeout = 3;
  options.timeoutSeconds = timeout;
  options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, timeout);
  probe->request_ = web.getText(url, options);
  return probe;
}

bool Tools::checkPackageAppIsPresent(const std::string& package) {
  return checkPackageAppIsPresent(HostBridge::global(), package);
}

bool Tools::checkPackageAppIsPresent(const HostBridge& bridge, const std::string& package) {
  return !package.empty() && bridge.isPackageInstalled(package);
}

}  // namespace vb
