// Cost of the frame loop itself: updating components and resuming routines.
#include <benchmark/benchmark.h>

#include "bench/support/results.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb::bench {

// Each benchmark builds its own world and times whole frames of it. The main function then takes
// the empty world's frame from the loaded ones and divides by kObjects, so the printed figures are
// per object, not per frame.
constexpr int kObjects = 10000;

class Ticker : public Component {
  VB_COMPONENT(Ticker, Component)
 public:
  int ticks = 0;

 protected:
  void onUpdate() override { ++ticks; }
};

class Waiter : public Component {
  VB_COMPONENT(Waiter, Component)
 public:
  int resumes = 0;
  // Never finishes: each resume counts once and suspends again at nextFrame, so the load stays the
  // same however many frames are timed.
  Routine loop() {
    for (;;) {
      ++resumes;
      co_await nextFrame();
    }
  }
};

static void BM_UpdatePerObject(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects; ++i) world.createObject("o")->addComponent<Ticker>();
  // Run outside the timed loop, so work done only on the first frame is not measured.
  world.runFrame(1 / 60.0f);
  for (auto _ : state) world.runFrame(1 / 60.0f);
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_UpdatePerObject)->Unit(benchmark::kMicrosecond);

// The same frame with no components, to take the fixed cost of a frame out.
static void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.runFrame(1 / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

static void BM_RoutineResume(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects; ++i) {
    auto* w = world.createObject("o")->addComponent<Waiter>();
    w->startRoutine(w->loop(), "loop");
  }
  world.runFrame(1 / 60.0f);
  for (auto _ : state) world.runFrame(1 / 60.0f);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace vb::bench

VB_REFLECT(vb::bench::Ticker) {}
VB_REFLECT(vb::bench::Waiter) {}

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    // These strings must match the registered function names.
    double empty = r.nanosPerIteration("BM_EmptyFrame");
    double update = r.nanosPerIteration("BM_UpdatePerObject");
    double resume = r.nanosPerIteration("BM_RoutineResume");
    // A time of zero or less prints no line. For example, 250000 ns against 50000 ns empty gives
    // 200000 / 10000 = 20 ns.
    if (update > 0) vb::bench::printResult("update_ns_per_object", (update - empty) / vb::bench::kObjects, "ns");
    if (resume > 0) vb::bench::printResult("sequence_ns_per_resume", (resume - empty) / vb::bench::kObjects, "ns");
  });
}
