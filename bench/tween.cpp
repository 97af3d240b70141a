// Cost of advancing tweens: 10,000 live ones, stepped by the tween system.
#include "engine/tween/tween.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/results.h"
#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_system.h"

namespace vb::bench {

// The sequence benchmark builds its count from this and main divides by it, so all three figures
// are a cost per tween.
constexpr int kTweens = 10000;
constexpr float kFrame = 1 / 60.0f;

// The kinds a minigame frame is made of: moves, scales and rotations of root objects,
// endless yoyos so every tween stays live.
static void BM_TransformTweens(benchmark::State& state) {
  World world;
  auto* tweens = world.addSystem<TweenSystem>();
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = world.createObject("o")->transform();
    // Runs from 0 to 0.96 and is added to every duration, so the tweens do not all turn round on
    // the same frame. 97 shares no factor with 3, so each of the three kinds meets every offset.
    const float f = static_cast<float>(i % 97) * 0.01f;
    Tween tw;
    switch (i % 3) {
      case 0:
        tw = Tween::moveTo(t, {1 + f, 2, 0}, 0.7f + f);
        break;
      case 1:
        tw = Tween::scaleTo(t, 1.5f + f, 0.4f + f).ease(Ease::InOutSine);
        break;
      default:
        tw = Tween::localRotateTo(t, {0, 0, 30 + f}, 0.5f + f).ease(Ease::OutElastic);
        break;
    }
    // Without endless loops the shortest scale tween (0.4 s) would end after about 24 updates, and
    // the timed loop would go on to measure a system that is emptying.
    tw.loops(kInfiniteLoops, LoopType::Yoyo);
  }
  // One update before the timed loop keeps whatever a tween does only on its first step out of the
  // figure.
  tweens->update(kFrame);
  for (auto _ : state) tweens->update(kFrame);
  state.counters["tweens"] = static_cast<double>(tweens->activeCount());
}
BENCHMARK(BM_TransformTweens)->Unit(benchmark::kMicrosecond);

// Floats through a getter and a setter: the cost of the library alone.
static void BM_GenericFloatTweens(benchmark::State& state) {
  World world;
  auto* tweens = world.addSystem<TweenSystem>();
  // Sized once and never grown: the lambdas below hold raw pointers to its elements, which a
  // reallocation would leave dangling.
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Tween::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + static_cast<float>(i % 7) * 0.1f)
        .loops(kInfiniteLoops, LoopType::Yoyo);
  }
  tweens->update(kFrame);
  for (auto _ : state) tweens->update(kFrame);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_GenericFloatTweens)->Unit(benchmark::kMicrosecond);

// The same number of tweens in sequences of four steps.
static void BM_SequencedTweens(benchmark::State& state) {
  World world;
  auto* tweens = world.addSystem<TweenSystem>();
  // Four tweens go into each sequence, the joined move included, so 2,500 sequences hold 10,000
  // tweens.
  for (int i = 0; i < kTweens / 4; ++i) {
    Transform& t = world.createObject("o")->transform();
    Sequence::create()
        .append(Tween::scaleTo(t, 1.2f, 0.2f))
        .append(Tween::scaleTo(t, 1.0f, 0.3f))
        .join(Tween::moveBy(t, {0, 1, 0}, 0.3f))
        .append(Tween::localRotateTo(t, {0, 0, 10}, 0.2f))
        .loops(kInfiniteLoops);
  }
  tweens->update(kFrame);
  for (auto _ : state) tweens->update(kFrame);
}
BENCHMARK(BM_SequencedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    // Negative when a filter left the benchmark out, and then no line is printed. Otherwise an
    // update of 500 us, for example, gives 500,000 / 10,000 = 50 ns per tween.
    double ns = r.nanosPerIteration("BM_TransformTweens");
    if (ns >= 0) vb::bench::printResult("tween_ns_per_update", ns / vb::bench::kTweens, "ns");
    double generic = r.nanosPerIteration("BM_GenericFloatTweens");
    if (generic >= 0) vb::bench::printResult("tween_generic_ns_per_update", generic / vb::bench::kTweens, "ns");
    double sequenced = r.nanosPerIteration("BM_SequencedTweens");
    if (sequenced >= 0) vb::bench::printResult("tween_sequenced_ns_per_update", sequenced / vb::bench::kTweens, "ns");
  });
}
