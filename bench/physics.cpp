// Cost of the physics layer: 500 dynamic circles falling into a box with walls,
// stepped 1,000 times through the engine (bodies, colliders, write-back to the
// transforms, contact tracking and callbacks), against raw Box2D stepping the
// identical world in the same run. Also the cost of our own trigger pass.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/support/results.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/reflect_impl.h"

namespace vb::bench {
namespace {

constexpr int kCircles = 500;
constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr std::uint64_t kSeed = 42;

struct Wall {
  Vec2 at, size;
};
const Wall kWalls[] = {{{0, -10}, {20, 1}}, {{-10, 0}, {1, 20}}, {{10, 0}, {1, 20}}};

std::vector<Vec2> startPositions() {
  Random random(kSeed);
  std::vector<Vec2> out;
  for (int i = 0; i < kCircles; ++i) out.push_back({random.range(-9, 9), random.range(-8, 14)});
  return out;
}

using Clock = std::chrono::steady_clock;

// Counts the contact callbacks a ball hears.
class Bump : public Component {
  VB_COMPONENT(Bump, Component)
 public:
  int enters = 0, stays = 0;
  void onCollisionEnter(const Collision& c) override { enters += c.object().compareTag("wall"); }
  void onCollisionStay(const Collision&) override { ++stays; }
};

// Final x, y, angle of every circle, to check both runs computed the same world.
std::vector<float> gEngineEnd, gRawEnd;

// Seconds for kSteps steps of the pile through the engine. listening: every ball also
// has a component that hears each of its contacts, every step.
double enginePile(bool listening) {
  const std::vector<Vec2> starts = startPositions();
  World world;
  PhysicsSystem::of(world).setGravity({0, -9.81f});
  for (const Wall& w : kWalls) {
    Object* o = world.createObject("wall");
    o->transform().setPosition({w.at.x, w.at.y, 0});
    o->addComponent<BoxCollider2D>()->size = w.size;
  }
  std::vector<Body2D*> bodies;
  for (Vec2 p : starts) {
    Object* o = world.createObject("ball");
    o->transform().setPosition({p.x, p.y, 0});
    bodies.push_back(o->addComponent<Body2D>());
    o->addComponent<CircleCollider2D>()->radius = kRadius;
    if (listening) o->addComponent<Bump>();
  }
  auto t0 = Clock::now();
  for (int i = 0; i < kSteps; ++i) world.runFrame(kStep);
  auto t1 = Clock::now();
  gEngineEnd.clear();
  for (Body2D* b : bodies) {
    gEngineEnd.push_back(b->position().x);
    gEngineEnd.push_back(b->position().y);
    gEngineEnd.push_back(b->rotation());
  }
  return std::chrono::duration<double>(t1 - t0).count();
}

// The same world made the way the layer makes it: the ground body first, the
// balls' bodies (angular damping 0.05, mass 1 from their fixtures' shape), then
// one static body per wall, then the fixtures.
double rawPile() {
  const std::vector<Vec2> starts = startPositions();
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  world.CreateBody(&groundDef);
  std::vector<b2Body*> bodies;
  for (Vec2 p : starts) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    b2MassData md{1, {0, 0}, 0};
    b->SetMassData(&md);
    bodies.push_back(b);
  }
  b2FixtureDef fd;
  fd.friction = 0.4f;
  fd.restitution = 0;
  fd.density = 1;
  for (const Wall& w : kWalls) {
    b2BodyDef def;
    def.position.Set(w.at.x, w.at.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f, b2Vec2(0, 0), 0);
    fd.shape = &box;
    b->CreateFixture(&fd);
  }
  for (b2Body* b : bodies) {
    b2CircleShape circle;
    circle.m_radius = kRadius;
    fd.shape = &circle;
    b->CreateFixture(&fd);
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float k = 1 / md.mass;
    md.mass = 1;
    md.I *= k;
    b->SetMassData(&md);
  }
  auto t0 = Clock::now();
  for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
  auto t1 = Clock::now();
  gRawEnd.clear();
  for (b2Body* b : bodies) {
    gRawEnd.push_back(b->GetPosition().x);
    gRawEnd.push_back(b->GetPosition().y);
    gRawEnd.push_back(b->GetAngle() * kRadToDeg);
  }
  return std::chrono::duration<double>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Rounds of engine, raw and listening runs one after the other, so a busy machine
// slows all three alike; the ratios are medians over the rounds.
double gRatio = 0, gRatioListening = 0, gEngineSeconds = 0, gRawSeconds = 0;
bool gSameWorld = false;
void BM_PileRounds(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> ratios, listeningRatios, engines, raws;
    bool same = true;
    for (int round = 0; round < 7; ++round) {
      double engine = enginePile(false);
      double raw = rawPile();
      same = same && gEngineEnd.size() == gRawEnd.size() &&
             std::memcmp(gEngineEnd.data(), gRawEnd.data(), gEngineEnd.size() * sizeof(float)) == 0;
      double listening = enginePile(true);
      ratios.push_back(engine / raw);
      listeningRatios.push_back(listening / raw);
      engines.push_back(engine);
      raws.push_back(raw);
    }
    gRatio = median(ratios);
    gRatioListening = median(listeningRatios);
    gEngineSeconds = median(engines);
    gRawSeconds = median(raws);
    gSameWorld = same;
    state.SetIterationTime(gEngineSeconds);
  }
  state.counters["ratio"] = gRatio;
  state.counters["ratio_listening"] = gRatioListening;
}
BENCHMARK(BM_PileRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 200 kinematic triggers sweeping over a grid of 200 bodiless colliders: our own
// pass is the only thing that sees these pairs.
double gTriggerPassMicros = 0;
void BM_TriggerPass(benchmark::State& state) {
  World world;
  PhysicsSystem& physics = PhysicsSystem::of(world);
  physics.setGravity({0, 0});
  for (int i = 0; i < 200; ++i) {
    Object* o = world.createObject("item");
    o->transform().setPosition({static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 1.5f, 0});
    o->addComponent<BoxCollider2D>()->size = {1, 1};
  }
  std::vector<Object*> tools;
  for (int i = 0; i < 200; ++i) {
    Object* o = world.createObject("tool");
    o->addComponent<Body2D>()->bodyType = BodyType::Kinematic;
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = 0.6f;
    c->isTrigger = true;
    tools.push_back(o);
  }
  int frame = 0;
  double total = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 200; ++i) {
      float x = std::fmod(static_cast<float>(i % 20) * 1.5f + static_cast<float>(frame) * 0.05f, 30.0f);
      tools[static_cast<std::size_t>(i)]->transform().setPosition({x, static_cast<float>(i / 20) * 1.5f + 0.4f, 0});
    }
    world.runFrame(kStep);
    state.SetIterationTime(physics.stats().triggerPassMicros * 1e-6);
    total += physics.stats().triggerPassMicros;
    ++steps;
  }
  state.counters["pairs"] = physics.stats().triggerPairs;
  gTriggerPassMicros = steps ? total / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_TriggerPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vb::bench

VB_REFLECT(vb::bench::Bump) {}

int main(int argc, char** argv) {
  using namespace vb::bench;
  return runAndReport(argc, argv, [](const CollectingReporter& r) {
    (void)r;
    if (gRatio > 0) {
      printResult("physics_ratio", gRatio, "x");
      printResult("physics_engine_ms_per_step", gEngineSeconds * 1e3 / kSteps, "ms");
      printResult("physics_raw_ms_per_step", gRawSeconds * 1e3 / kSteps, "ms");
      printResult("physics_same_world", gSameWorld ? 1 : 0, "bool");
      printResult("physics_ratio_listening", gRatioListening, "x");
    }
    if (gTriggerPassMicros > 0) printResult("trigger_pass_us", gTriggerPassMicros, "us");
  });
}
