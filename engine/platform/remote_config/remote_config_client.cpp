/*
 * Holds the process-wide remote-config client and the conversions between numbers and the text in
 * which values are kept. Defaults given as numbers go through remoteNumberText, and asNumber
 * parses text back.
 */
#include "engine/platform/remote_config/remote_config_client.h"

#include <charconv>
#include <cmath>

#include "engine/platform/global_service.h"
#include "engine/platform/remote_config/http_remote_config.h"
#include "engine/platform/web.h"

namespace vb {
namespace {

GlobalService<RemoteConfigClient>& globalClient() {
  // The web client is made first so that it outlives the remote-config worker.
  static Web& web = Web::global();
  (void)web;
  static GlobalService<RemoteConfigClient> g;
  return g;
}

}  // namespace

std::string remoteNumberText(double v) {
  // Below 1e15 a whole double converts to long long exactly: 4.0 gives "4", not "4.0".
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

RemoteDefault::RemoteDefault(double value) : text(remoteNumberText(value)) {}

std::optional<double> RemoteValue::asNumber() const {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  // Empty or blank text is no number, rather than zero.
  if (begin == std::string::npos) return std::nullopt;
  std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + begin;
  if (*first == '+') ++first;  // from_chars takes no sign of its own
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, text.data() + end, value);
  // The parse must reach the last non-space character: " 2.5 " gives 2.5, but "2.5x" stops at the
  // x and gives none. Text such as "inf" parses and is then refused as not finite.
  if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value)) return std::nullopt;
  return value;
}

RemoteConfigClient& RemoteConfigClient::global() { return globalClient().get<HttpRemoteConfig>(); }

void RemoteConfigClient::setGlobal(std::unique_ptr<RemoteConfigClient> client) {
  globalClient().set(std::move(client));
}

}  // namespace vb
