// Cost of particle effects per frame: 20 systems of 200 live particles each,
// simulated and turned into draw lists (null renderer: no pixels filled).
#include <benchmark/benchmark.h>

#include "bench/support/results.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace vb::bench {

// The rate and lifetime set in Scene are chosen to fill kParticles, so raising it alone past about
// 250 would leave systems below their cap.
constexpr int kSystems = 20;
constexpr int kParticles = 200;
constexpr float kFrame = 1 / 60.0f;

// The world owns the objects and their components, so the raw pointers in systems are usable only
// while this Scene lives.
struct Scene {
  World world;
  std::vector<ParticleSystem*> systems;

  // Without particles the constructor returns before the loop and the warm-up, leaving systems
  // empty and the world with just its camera.
  explicit Scene(bool withParticles) {
    world.addSystem<RenderSystem>(RenderSystem::createHeadless(1280, 720, true));
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    if (!withParticles) return;
    for (int i = 0; i < kSystems; ++i) {
      Object* o = world.createObject("fx");
      // Five columns 3 units apart and four rows 2 apart, centred on the camera: system 7 lands at
      // x = 2 * 3 - 6 = 0, y = 1 * 2 - 3 = -1.
      o->transform().setPosition({static_cast<float>(i % 5) * 3 - 6, static_cast<float>(i / 5) * 2 - 3, 0});
      auto* ps = o->addComponent<ParticleSystem>();
      // 100 a second living 2.5 to 3 seconds: the cap of 200 is always reached.
      ps->maxParticles = kParticles;
      ps->rateOverTime = 100;
      ps->startLifetime = FloatRange(2.5f, 3);
      ps->startSpeed = FloatRange(0.5f, 2);
      ps->startSize = FloatRange(0.1f, 0.3f);
      ps->startRotation = FloatRange(0, 360);
      ps->angularVelocity = FloatRange(-90, 90);
      ps->gravity = 1;
      ps->drag = 0.5f;
      ps->endSize = 0.2f;
      ps->endColor = Color(1, 1, 1, 0);
      // Odd systems simulate in world space and even ones in local space, ten of each, so the
      // figure covers both paths.
      ps->simulationSpace = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
      systems.push_back(ps);
    }
    // 180 frames of 1/60 s make 3 s, the longest lifetime. A system reaches 200 after about 2 s,
    // before its first particle can die at 2.5 s, so timing starts on full systems with particles
    // already expiring and being replaced.
    for (int f = 0; f < 180; ++f) world.runFrame(kFrame);
  }
  // With all systems at their cap this gives 20 * 200 = 4000.
  int live() const {
    int n = 0;
    for (auto* s : systems) n += s->particleCount();
    return n;
  }
};

static void BM_FrameWithParticles(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) scene.world.runFrame(kFrame);
  // Read after the timed loop, so the count costs nothing in the figure and shows whether the load
  // held.
  state.counters["particles"] = scene.live();
}
BENCHMARK(BM_FrameWithParticles)->Unit(benchmark::kMicrosecond);

// The same frame without the systems, to take the fixed cost of a frame out.
static void BM_FrameWithoutParticles(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) scene.world.runFrame(kFrame);
}
BENCHMARK(BM_FrameWithoutParticles)->Unit(benchmark::kMicrosecond);

// Simulation alone, without building draw lists.
static void BM_SimulateOnly(benchmark::State& state) {
  Scene scene(true);
  // Calls the systems directly instead of running a world frame, which keeps the renderer and the
  // rest of the world out of the time.
  for (auto _ : state)
    for (ParticleSystem* s : scene.systems) s->simulate(kFrame);
  state.counters["particles"] = scene.live();
}
BENCHMARK(BM_SimulateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    double with = r.nanosPerIteration("BM_FrameWithParticles");
    double without = r.nanosPerIteration("BM_FrameWithoutParticles");
    double sim = r.nanosPerIteration("BM_SimulateOnly");
    // The subtraction needs both runs, so a missing one prints nothing. 900,000 ns with and
    // 100,000 ns without give 800 us for all 20 systems together.
    if (with > 0 && without > 0) vb::bench::printResult("particles_us_per_frame", (with - without) / 1000, "us");
    if (sim > 0) vb::bench::printResult("particles_simulate_us_per_frame", sim / 1000, "us");
  });
}
