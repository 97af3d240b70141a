#pragma once
// The remote-configuration service client: defaults registered by the game, a
// fetch of the remote values, their activation, and reads as text or number.
// A fetch's completion runs on a worker thread of the client: it may call the
// client (activate, read) but must hand anything for engine objects to the main
// thread (MainThreadQueue). Every call is safe from any thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vb {

// How the latest fetch went.
enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
// What a completion reports.
enum class FetchResult { Completed, Failed, Cancelled };
// Where a value comes from: nowhere (empty), the registered defaults, or the active remote values.
enum class ValueSource { Static, Default, Remote };

// A value as read.
struct RemoteValue {
  std::string text;                          // the value as text ("" when there is none)
  ValueSource source = ValueSource::Static;  // where it comes from

  // Whether a default or a remote value exists for the key.
  bool exists() const { return source != ValueSource::Static; }
  const std::string& asString() const { return text; }
  // The text as a finite decimal number (surrounding spaces allowed); none otherwise.
  std::optional<double> asNumber() const;
};

// A default: a text or a number, kept as text.
struct RemoteDefault {
  RemoteDefault(std::string value) : text(std::move(value)) {}
  RemoteDefault(const char* value) : text(value) {}
  RemoteDefault(double value);
  RemoteDefault(int value) : RemoteDefault(static_cast<double>(value)) {}
  std::string text;  // the value as read back
};

// A number as short text: integers without a fraction ("4"), others in their shortest form ("0.25").
std::string remoteNumberText(double value);

// Fetch settings.
struct RemoteConfigSettings {
  double fetchTimeoutSeconds = 5;     // the whole download, seconds
  std::size_t maxBytes = 256 * 1024;  // largest answer accepted, bytes
};

class RemoteConfigClient {
 public:
  using FetchCallback = std::function<void(FetchResult)>;
  virtual ~RemoteConfigClient() = default;

  // Adds (or replaces) defaults by key.
  virtual void setDefaults(const std::map<std::string, RemoteDefault>& defaults) = 0;
  // Puts the fetch settings back to their defaults.
  virtual void resetSettingsToDefaults() = 0;
  virtual void setSettings(const RemoteConfigSettings& settings) = 0;
  // Fetches the remote values unless the last successful fetch is younger than
  // cacheExpirySeconds. onComplete runs once, on a worker thread of the client.
  virtual void fetch(double cacheExpirySeconds, FetchCallback onComplete) = 0;
  virtual FetchStatus lastFetchStatus() const = 0;
  // Makes the values of the last successful fetch the active ones; false when
  // there was nothing new to activate.
  virtual bool activateFetched() = 0;
  // The active remote value, else the default, else an empty value.
  virtual RemoteValue getValue(const std::string& key) const = 0;

  // The client of the process (an HttpRemoteConfig unless replaced).
  static RemoteConfigClient& global();
  // Replaces the process's client; nullptr goes back to a fresh HttpRemoteConfig.
  static void setGlobal(std::unique_ptr<RemoteConfigClient> client);
};

}  // namespace vb
