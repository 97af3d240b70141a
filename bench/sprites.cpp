// Cost of drawing sprites: 2,000 sprites at 1280x720 drawn through the engine
// against the same quads handed to SDL_RenderGeometry directly, both with SDL's
// OpenGL renderer in a real window; and the engine's own cost per sprite with
// the null backend.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/display.h"
#include "bench/support/results.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace vb::bench {
namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 1280, kHeight = 720;
bool gHaveWindow = false;

// A 32 x 32 disc with a soft edge.
std::shared_ptr<Texture> discTexture() {
  std::vector<std::uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &px[(y * 32 + x) * 4];
      p[0] = static_cast<std::uint8_t>(128 + 4 * x);
      p[1] = static_cast<std::uint8_t>(255 - 4 * y);
      p[2] = 200;
      p[3] = static_cast<std::uint8_t>(d < 14 ? 255 : d < 16 ? (16 - d) * 127 : 0);
    }
  return Texture::fromPixels(32, 32, px.data());
}

// The scene both sides draw: sprites scattered over the view, turned and tinted.
struct Scene {
  World world;
  RenderSystem* render = nullptr;
  std::shared_ptr<Sprite> sprite;

  explicit Scene(std::unique_ptr<RenderBackend> backend) {
    render = world.addSystem<RenderSystem>(std::move(backend));
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = kHeight / 200.0f;  // 100 pixels a unit
    sprite = Sprite::fromTexture(discTexture(), {}, {0.5f, 0.5f}, 100);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kSprites; ++i) {
      Object* o = world.createObject("s");
      o->transform().setPosition({(next() - 0.5f) * 12.8f, (next() - 0.5f) * 7.2f, 0});
      o->transform().setLocalEulerAngles({0, 0, next() * 360});
      float s = 0.5f + next();
      o->transform().setLocalScale(Vec3{s, s, 1});
      auto* r = o->addComponent<SpriteRenderer>();
      r->sprite = sprite;
      r->color = {1, next(), 1, 0.5f + 0.5f * next()};
    }
    world.runFrame(1.0f / 60);
  }
};

// Engine frames and raw frames alternate in one loop, each timed on its own, so
// load from other processes falls on both sides alike.
void BM_SpritesEngineVsRaw(benchmark::State& state) {
  if (!gHaveWindow) {
    state.SkipWithError("no window");
    return;
  }
  Scene scene(RenderSystem::createWindow("sprites", kWidth, kHeight));
  SDL_Renderer* sdl = SDL_GetRenderer(scene.render->window());
  // The raw side: the same window, renderer, pixels and quads, the vertices worked out once.
  const Texture& tex = *scene.sprite->texture;
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
  SDL_UpdateTexture(texture, nullptr, tex.pixels(), 32 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // sprites are filtered
  DrawList list;
  Camera& camera = *Camera::main();
  list.begin(camera.worldToPixelsTopLeft());
  for (auto* r : scene.world.findAllOfType<SpriteRenderer>()) r->submit(list, camera);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const int vertexCount = static_cast<int>(list.vertices().size());
  const int indexCount = static_cast<int>(list.indices().size());
  const Color bg = camera.backgroundColor;

  using Clock = std::chrono::steady_clock;
  double engineNs = 0, rawNs = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    scene.world.runFrame(1.0f / 60);
    auto t1 = Clock::now();
    SDL_SetRenderDrawColor(sdl, bg.r8(), bg.g8(), bg.b8(), 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, texture, vertices, vertexCount, list.indices().data(), indexCount);
    SDL_RenderPresent(sdl);
    auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++frames;
  }
  SDL_DestroyTexture(texture);
  state.counters["engine_us"] = engineNs / frames / 1e3;
  state.counters["raw_us"] = rawNs / frames / 1e3;
  state.counters["ratio"] = engineNs / rawNs;
  state.counters["drawCalls"] = scene.render->stats().drawCalls;
}
BENCHMARK(BM_SpritesEngineVsRaw)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(4.0);

// The engine's side alone: gathering, sorting and building the draw lists.
void BM_NullSubmit(benchmark::State& state) {
  Scene scene(RenderSystem::createHeadless(kWidth, kHeight, true));
  for (auto _ : state) scene.render->onRender(scene.world);
  state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_NullSubmit)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  vb::bench::ensureDisplay(argc, argv);
  vb::bench::gHaveWindow = vb::bench::startWindowVideo();
  if (!vb::bench::gHaveWindow) std::printf("sprites_ratio skipped: no display and no xvfb-run\n");
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    for (const auto& run : r.collected) {
      if (run.run_name.function_name == "BM_SpritesEngineVsRaw" && run.counters.count("ratio"))
        vb::bench::printResult("sprites_ratio", run.counters.at("ratio"), "ratio");
      if (run.run_name.function_name == "BM_NullSubmit" && run.iterations > 0)
        vb::bench::printResult("sprite_submit_ns", run.GetAdjustedRealTime() * 1e3 / vb::bench::kSprites, "ns");
    }
  });
}
