// Cost of the platform services the game calls every frame or on every touch:
// settings reads and durable writes, and the main-thread queue.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/support/results.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/settings_store.h"

namespace vb::bench {
namespace {

// A settings file in a fresh temporary folder, removed afterwards.
struct TempStore {
  TempStore() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and it holds the real folder name only after the call succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    store.openFile(folder + "/settings.db");
  }
  ~TempStore() {
    // The store member is destroyed only after this body ends, so it is moved off the file before
    // the folder goes.
    store.useMemory();
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  SettingsStore store;
};

}  // namespace

static void BM_SettingsGet(benchmark::State& state) {
  TempStore t;
  for (int i = 0; i < 100; ++i) t.store.setInt("key" + std::to_string(i), i);
  // Built once outside the loop so that only the lookup is timed. The key is among the 100 stored,
  // so the read takes the found path and not the -1 fallback.
  const std::string key = "key42";
  for (auto _ : state) benchmark::DoNotOptimize(t.store.getInt(key, -1));
}
BENCHMARK(BM_SettingsGet);

static void BM_SettingsSetDurable(benchmark::State& state) {
  TempStore t;
  int i = 0;
  // The value grows on each pass, so no write repeats what is already stored.
  for (auto _ : state) t.store.setInt("PlayedMinigames", ++i);
}
BENCHMARK(BM_SettingsSetDurable)->Unit(benchmark::kMicrosecond);

static void BM_SettingsSetInMemory(benchmark::State& state) {
  // No file is opened here, unlike in TempStore, so the same call gives the baseline for the
  // durable write.
  SettingsStore store;
  int i = 0;
  for (auto _ : state) store.setInt("PlayedMinigames", ++i);
}
BENCHMARK(BM_SettingsSetInMemory);

static void BM_QueuePostAndDrain(benchmark::State& state) {
  MainThreadQueue queue;
  int ran = 0;
  for (auto _ : state) {
    // The tasks hold a reference to ran, which outlives them because the queue is drained within
    // the same iteration. The batch of 100 is also the divisor in main, so change both together.
    for (int i = 0; i < 100; ++i) queue.post([&ran] { ++ran; });
    queue.drain();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_QueuePostAndDrain);

}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    double get = r.nanosPerIteration("BM_SettingsGet");
    double durable = r.nanosPerIteration("BM_SettingsSetDurable");
    double memory = r.nanosPerIteration("BM_SettingsSetInMemory");
    double queue = r.nanosPerIteration("BM_QueuePostAndDrain");
    if (get > 0) vb::bench::printResult("settings_get_ns", get, "ns");
    if (durable > 0) vb::bench::printResult("settings_set_durable_us", durable / 1000, "us");
    // A plain ratio of two times in nanoseconds: 50,000 durable over 100 in memory would print 500
    // x.
    if (durable > 0 && memory > 0) vb::bench::printResult("settings_set_durable_over_memory", durable / memory, "x");
    if (queue > 0) vb::bench::printResult("queue_post_and_drain_ns_per_task", queue / 100, "ns");
  });
}
