#pragma once
// Stand-in for the bridge to the host activity of a phone build. There is no host
// activity on desktop; the installed packages are a deployment setting
// ("installed_packages"), and tasks for the host's UI thread run, in order, on a
// worker thread of their own, never on the main thread: they must not touch
// engine objects.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vb {

class DeploymentSettings;

class HostBridge {
 public:
  explicit HostBridge(const DeploymentSettings& settings);
  HostBridge();  // over DeploymentSettings::global()
  // Runs the tasks still queued, then stops the UI thread.
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  static HostBridge& global();

  // Whether a host activity exists: never in this stand-in.
  bool hasActivity() const { return false; }
  // The package identifiers the device reports installed, in its order.
  std::vector<std::string> installedPackages() const;
  // Whether an app with this package identifier is installed.
  bool isPackageInstalled(const std::string& package) const;

  // Queues a task for the host's UI thread.
  void runOnUiThread(std::function<void()> task);
  // Waits until every task queued so far has run.
  void waitIdle();

 private:
  void run();

  const DeploymentSettings& settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vb
