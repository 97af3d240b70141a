#pragma once
// Small shared utilities: colours from hexadecimal text, shuffled index lists,
// angles and segment crossings, the network probe and the installed-app check.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/web.h"
#include "engine/sched/routine.h"

namespace vb {

class DeploymentSettings;
class HostBridge;
class Random;

// A network probe in flight; read it on the main thread.
class NetworkProbe {
 public:
  // The answer has arrived (or the probe could not start).
  bool done() const { return !request_ || request_->done(); }
  // The page came back and carries the marker; false until done.
  bool available() const;

 private:
  friend class Tools;
  WebRequestPtr request_;
  std::string marker_;
};
using NetworkProbePtr = std::shared_ptr<NetworkProbe>;

// co_await untilProbed(probe): resumes in the first frame after the answer arrived.
inline WaitAwaiter untilProbed(NetworkProbePtr probe) {
  return until([p = std::move(probe)] { return !p || p->done(); });
}

class Tools {
 public:
  // "RRGGBB" or "RRGGBBAA", with any "#" and "0x" removed first; alpha is read only
  // from exactly eight digits. Text too short or not hexadecimal gives opaque white
  // and a warning.
  static Color hexToColor(const std::string& hex);
  // |end - init| numbers from init, one step at a time towards end (end excluded).
  static std::vector<int> GenerateConsecutiveNumbers(int init, int end);
  // Fisher-Yates in place, with the current world's random source (or the one given).
  static void ShuffleNumbers(std::vector<int>& numbers);
  static void ShuffleNumbers(std::vector<int>& numbers, Random& random);
  // Signed angle in degrees of the direction vec1 -> vec2 from the +x axis (-180..180).
  static float AngleBetweenVector2(Vec2 vec1, Vec2 vec2);
  // Whether the segments p1p2 and p3p4 cross (touching ends count), and where.
  // Parallel and collinear segments never do.
  static bool lineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection);
  // Starts fetching the probe page of the deployment settings ("network_probe_url",
  // "network_probe_marker", "network_probe_timeout_seconds") without blocking the
  // frame; wait on it with untilProbed().
  static NetworkProbePtr internetNetworkAvailable();
  static NetworkProbePtr internetNetworkAvailable(Web& web, const DeploymentSettings& settings);
  // Whether a probe answer counts: status 200..298 and the marker in the first 80 characters.
  static bool probeAnswerHasMarker(int status, const std::string& body, const std::string& marker);
  // Whether the device reports an app with this package identifier installed.
  static bool checkPackageAppIsPresent(const std::string& package);
  static bool checkPackageAppIsPresent(const HostBridge& bridge, const std::string& package);
};

}  // namespace vb
