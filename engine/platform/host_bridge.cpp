/*
 * Runs posted tasks one at a time, in order, on a thread of its own that stands in for a UI
 * thread, and answers package questions from the deployment settings. runOnUiThread() queues a
 * task and wakes run(), which signals waitIdle() when the queue empties. One mutex guards the
 * queue and the stopping and busy flags.
 */
#include "engine/platform/host_bridge.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/platform/deployment_settings.h"

namespace vb {

HostBridge::HostBridge(const DeploymentSettings& settings) : settings_(settings) {}
HostBridge::HostBridge() : HostBridge(DeploymentSettings::global()) {}

HostBridge::~HostBridge() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Tasks already queued still run before the join returns; new ones are dropped.
  if (thread_.joinable()) thread_.join();
}

HostBridge& HostBridge::global() {
  // The settings are built first, so they are destroyed after the bridge has joined its thread.
  static HostBridge bridge(DeploymentSettings::global());
  return bridge;
}

std::vector<std::string> HostBridge::installedPackages() const { return settings_.getStringList("installed_packages"); }

bool HostBridge::isPackageInstalled(const std::string& package) const {
  for (const std::string& p : installedPackages())
    if (p == package) return true;
  return false;
}

void HostBridge::runOnUiThread(std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    // Started by the first task, under the lock, so two callers cannot both start it.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void HostBridge::waitIdle() {
  std::unique_lock lock(mutex_);
  // busy_ covers a task already taken off the queue but still running. Calling this from a task
  // would wait forever.
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void HostBridge::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) break;  // stopping with nothing left
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Unlocked so that the task itself can post more tasks.
    lock.unlock();
    // An exception leaving the thread would end the process.
    try {
      task();
    } catch (const std::exception& e) {
      Log::error(std::string("host bridge: a UI-thread task failed: ") + e.what());
    } catch (...) {
      Log::error("host bridge: a UI-thread task failed");
    }
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace vb
