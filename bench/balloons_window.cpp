// The whole frame of the 500-balloon workload in a real window: 500 circles
// falling into a walled box, one 1/60 s step and 500 sprites drawn a frame at
// 1280 x 720 with SDL's OpenGL renderer (under xvfb-run when there is no
// display). Through the engine's components (Body2D, CircleCollider2D,
// SpriteRenderer, a camera) against the same world stepped by raw Box2D and
// drawn with one SDL_RenderGeometry call, into the same window, the same
// texture pixels and filtering. Engine and raw frames alternate one by one, so
// load from other processes falls on both alike; each round builds both worlds
// afresh and the ratios are medians over the rounds.
//   balloons_window_ratio   whole frame, engine over raw
//   balloons_physics_ratio  the physics step (the engine's: sync, step, write-back, contacts)
//   balloons_draw_ratio     drawing and presenting
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/display.h"
#include "bench/support/results.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace vb::bench {
namespace {

constexpr int kBalloons = 500;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kStep = 1.0f / 60;
constexpr float kRadius = 0.25f;
constexpr int kTexture = 32;  // texture pixels across a balloon
constexpr float kPixelsPerUnit = kTexture / (2 * kRadius);
constexpr float kCameraSize = 11;                  // half the view's height, world units
constexpr int kRounds = 7, kFramesPerRound = 300;  // five seconds of falling and piling
constexpr std::uint64_t kSeed = 42;
bool gHaveWindow = false;

struct Wall {
  Vec2 at, size;
};
const Wall kWalls[] = {{{0, -10}, {20, 1}}, {{-10, 0}, {1, 20}}, {{10, 0}, {1, 20}}};

std::vector<Vec2> startPositions() {
  Random random(kSeed);
  std::vector<Vec2> out;
  for (int i = 0; i < kBalloons; ++i) out.push_back({random.range(-9, 9), random.range(-8, 14)});
  return out;
}

// A balloon: a disc with a soft edge and a highlight.
std::vector<std::uint8_t> balloonPixels() {
  std::vector<std::uint8_t> px(kTexture * kTexture * 4);
  const float c = (kTexture - 1) / 2.0f, r = kTexture / 2.0f;
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
      float shine = std::max(0.0f, 1 - std::hypot(dx + 5, dy + 5) / 8);
      std::uint8_t* p = &px[(y * kTexture + x) * 4];
      p[0] = static_cast<std::uint8_t>(200 + 55 * shine);
      p[1] = static_cast<std::uint8_t>(40 + 200 * shine);
      p[2] = static_cast<std::uint8_t>(60 + 180 * shine);
      p[3] = static_cast<std::uint8_t>(d < r - 1.5f ? 255 : d < r ? (r - d) / 1.5f * 255 : 0);
    }
  return px;
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Notes the time when the frame order reaches it: placed before and after the
// physics and render systems, it times their parts of the frame.
class Stopwatch : public System {
 public:
  Clock::time_point fixedStep, render;
  void onFixedStep(World&) override { fixedStep = Clock::now(); }
  void onRender(World&) override { render = Clock::now(); }
};

struct Times {
  double frame = 0, physics = 0, draw = 0;
};

// The engine's side: one world with the physics and render systems, timed around each.
struct EngineSide {
  World world;
  Stopwatch *beforePhysics, *afterPhysics, *afterRender;
  RenderSystem* render = nullptr;
  std::vector<Body2D*> bodies;

  explicit EngineSide(std::shared_ptr<Texture> texture) {
    world.time().fixedDeltaTime = kStep;
    beforePhysics = world.addSystem<Stopwatch>();
    PhysicsSystem::of(world).setGravity({0, -9.81f});
    afterPhysics = world.addSystem<Stopwatch>();
    render = world.addSystem<RenderSystem>(RenderSystem::createWindow("balloons", kWidth, kHeight));
    afterRender = world.addSystem<Stopwatch>();
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = kCameraSize;
    for (const Wall& w : kWalls) {
      Object* o = world.createObject("wall");
      o->transform().setPosition({w.at.x, w.at.y, 0});
      o->addComponent<BoxCollider2D>()->size = w.size;
    }
    auto sprite = Sprite::fromTexture(std::move(texture), {}, {0.5f, 0.5f}, kPixelsPerUnit, "balloon");
    for (Vec2 p : startPositions()) {
      Object* o = world.createObject("balloon");
      o->transform().setPosition({p.x, p.y, 0});
      bodies.push_back(o->addComponent<Body2D>());
      o->addComponent<CircleCollider2D>()->radius = kRadius;
      o->addComponent<SpriteRenderer>()->sprite = sprite;
    }
  }

  Times frame() {
    auto t0 = Clock::now();
    world.runFrame(kStep);
    auto t1 = Clock::now();
    // The render stopwatch before drawing is the one after physics (it acts in onRender too).
    return {seconds(t0, t1), seconds(beforePhysics->fixedStep, afterPhysics->fixedStep),
            seconds(afterPhysics->render, afterRender->render)};
  }
};

// The floor: the same world made as the physics layer makes it (the ground body,
// the balls' bodies with mass 1, one static body per wall, then the fixtures),
// stepped by Box2D and drawn as one list of quads.
struct RawSide {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  SDL_Renderer* sdl;
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  Color background;

  RawSide(SDL_Renderer* renderer, const std::vector<std::uint8_t>& pixels, Color clearColor)
      : sdl(renderer), background(clearColor) {
    b2BodyDef groundDef;
    world.CreateBody(&groundDef);
    for (Vec2 p : startPositions()) {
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
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTexture * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // as the engine samples sprites
    vertices.resize(bodies.size() * 4);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const int q = static_cast<int>(i) * 4;
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(q + k);
      const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int k = 0; k < 4; ++k) {
        vertices[i * 4 + k].color = {255, 255, 255, 255};
        vertices[i * 4 + k].tex_coord = {uv[k][0], uv[k][1]};
      }
    }
  }
  ~RawSide() { SDL_DestroyTexture(texture); }

  Times frame() {
    auto t0 = Clock::now();
    world.Step(kStep, 8, 3);
    auto t1 = Clock::now();
    const float pixels = kHeight / (2 * kCameraSize);
    const float corners[4][2] = {{-kRadius, -kRadius}, {kRadius, -kRadius}, {kRadius, kRadius}, {-kRadius, kRadius}};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const b2Transform& xf = bodies[i]->GetTransform();
      for (int k = 0; k < 4; ++k) {
        b2Vec2 w = b2Mul(xf, b2Vec2(corners[k][0], corners[k][1]));
        vertices[i * 4 + k].position = {kWidth / 2.0f + w.x * pixels, kHeight / 2.0f - w.y * pixels};
      }
    }
    SDL_SetRenderDrawColor(sdl, background.r8(), background.g8(), background.b8(), 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(sdl);
    auto t2 = Clock::now();
    return {seconds(t0, t2), seconds(t0, t1), seconds(t1, t2)};
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

Times gRatio, gEngineMs;
bool gSameWorld = false;

void BM_BalloonsWindowRounds(benchmark::State& state) {
  if (!gHaveWindow) {
    state.SkipWithError("no window");
    return;
  }
  const std::vector<std::uint8_t> pixels = balloonPixels();
  for (auto _ : state) {
    std::vector<double> frame, physics, draw, engineFrameMs;
    bool same = true;
    for (int round = 0; round < kRounds; ++round) {
      EngineSide engine(Texture::fromPixels(kTexture, kTexture, pixels.data()));
      RawSide raw(SDL_GetRenderer(engine.render->window()), pixels, Camera::main()->backgroundColor);
      Times e, r;
      for (int i = 0; i < kFramesPerRound; ++i) {
        Times a = engine.frame(), b = raw.frame();
        e.frame += a.frame, e.physics += a.physics, e.draw += a.draw;
        r.frame += b.frame, r.physics += b.physics, r.draw += b.draw;
      }
      for (std::size_t i = 0; i < raw.bodies.size(); ++i) {
        Vec2 p = engine.bodies[i]->position();
        b2Vec2 q = raw.bodies[i]->GetPosition();
        same = same && std::memcmp(&p.x, &q.x, sizeof p.x) == 0 && std::memcmp(&p.y, &q.y, sizeof p.y) == 0;
      }
      frame.push_back(e.frame / r.frame);
      physics.push_back(e.physics / r.physics);
      draw.push_back(e.draw / r.draw);
      engineFrameMs.push_back(e.frame * 1e3 / kFramesPerRound);
    }
    gRatio = {median(frame), median(physics), median(draw)};
    gEngineMs.frame = median(engineFrameMs);
    gSameWorld = same;
    state.SetIterationTime(gEngineMs.frame * 1e-3);
  }
  state.counters["ratio"] = gRatio.frame;
}
BENCHMARK(BM_BalloonsWindowRounds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  using namespace vb::bench;
  ensureDisplay(argc, argv);
  gHaveWindow = startWindowVideo();
  if (!gHaveWindow) std::printf("balloons_window_ratio skipped: no display and no xvfb-run\n");
  return runAndReport(argc, argv, [](const CollectingReporter&) {
    if (gRatio.frame <= 0) return;
    printResult("balloons_window_ratio", gRatio.frame, "ratio");
    printResult("balloons_physics_ratio", gRatio.physics, "ratio");
    printResult("balloons_draw_ratio", gRatio.draw, "ratio");
    printResult("balloons_window_engine_frame_ms", gEngineMs.frame, "ms");
    printResult("balloons_same_world", gSameWorld ? 1 : 0, "bool");
  });
}
