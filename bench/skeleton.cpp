// Cost of skeletal animation: 100 skeletons of 20 bones (20 textured slots,
// every bone keyed) animated and drawn by the render system with the null
// backend, which builds every draw list and fills no pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/support/results.h"
#include "engine/anim/attachment.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/anim/skin.h"
#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace vb::bench {

constexpr int kSkeletons = 100;
constexpr int kBones = 20;

// A tree of 20 bones, each with a slot showing a sprite, and a 1 s loop that
// turns every bone, moves every other one and fades two slots.
std::string twentyBoneSkeleton() {
  std::string bones, slots, skin, timelines, colors;
  const std::string sprite = "sprites/skeletons/dancer/arm-lower.svg";
  for (int i = 0; i < kBones; ++i) {
    std::string n = "b" + std::to_string(i);
    std::string parent = i == 0 ? "" : ", \"parent\": \"b" + std::to_string((i - 1) / 2) + "\"";
    bones += (i ? "," : "") + std::string("{ \"name\": \"") + n + "\"" + parent +
             ", \"position\": [0.3, 0.1], \"rotation\": " + std::to_string(i * 17 % 90) + " }";
    slots +=
        (i ? "," : "") + std::string("{ \"name\": \"") + n + "\", \"bone\": \"" + n + "\", \"attachment\": \"a\" }";
    skin += (i ? "," : "") + std::string("\"") + n + "\": { \"a\": { \"sprite\": \"" + sprite +
            "\", \"offset\": [0.15, 0], \"size\": [0.3, 0.1] } }";
    timelines += (i ? "," : "") + std::string("\"") + n + "\": { \"rotate\": [[0, 0], [0.5, 20], [1, 0]]" +
                 (i % 2 ? ", \"translate\": [[0, [0, 0]], [0.5, [0.05, 0.02]], [1, [0, 0]]]" : "") + " }";
  }
  colors = R"("b3": { "color": [[0, "#FFFFFF"], [0.5, "#FF8080"], [1, "#FFFFFF"]] },
              "b7": { "color": [[0, "#FFFFFF"], [0.5, "#8080FF"], [1, "#FFFFFF"]] })";
  return "{ \"bones\": [" + bones + "], \"slots\": [" + slots + "], \"skins\": { \"default\": {" + skin +
         "} }, \"animations\": { \"wiggle\": { \"curve\": \"smooth\", \"bones\": {" + timelines + "}, \"slots\": {" +
         colors + "} } } }";
}

std::shared_ptr<const SkeletonData> benchData() {
  static std::shared_ptr<const SkeletonData> data = [] {
    setAssetRoot((std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string());
    std::vector<std::string> problems;
    auto d = SkeletonData::parse(twentyBoneSkeleton(), "bench/twenty-bones.json", problems, true);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return d;
  }();
  return data;
}

// A world drawn headless by a camera over a 10 x 10 grid of places.
struct Scene {
  World world;
  Scene() {
    world.addSystem<RenderSystem>(RenderSystem::createHeadless(1280, 720, /*nullRenderer=*/true));
    Object* cam = world.createObject("camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 12;
  }
};

static void BM_Skeletons(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < kSkeletons; ++i) {
    Object* o = scene.world.createObject("skeleton");
    o->transform().setPosition({-10.0f + 2 * (i % 10), -10.0f + 2 * (i / 10), 0});
    auto* a = o->addComponent<SkeletonAnimation>();
    a->setSkeletonData(benchData());
    a->setAnimation(0, "wiggle", true);
    a->update(i * 0.01f);  // out of step with each other
    o->addComponent<SkeletonRenderer>();
  }
  scene.world.runFrame(1 / 60.0f);
  for (auto _ : state) scene.world.runFrame(1 / 60.0f);
  state.counters["skeletons"] = kSkeletons;
}
BENCHMARK(BM_Skeletons)->Unit(benchmark::kMicrosecond);

// The same world without skeletons: the fixed cost of a drawn frame.
static void BM_EmptyDrawnFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.world.runFrame(1 / 60.0f);
}
BENCHMARK(BM_EmptyDrawnFrame)->Unit(benchmark::kMicrosecond);

// The same 2000 pictures as still sprites, one object each: what the skeletons
// cost over drawing their parts.
static void BM_StillSprites(benchmark::State& state) {
  Scene scene;
  auto sprite = benchData()->defaultSkin()->entries().begin()->second->sprite;
  for (int i = 0; i < kSkeletons * kBones; ++i) {
    Object* o = scene.world.createObject("part");
    o->transform().setPosition({-10.0f + 0.1f * (i % 200), -10.0f + 2 * (i / 200), 0});
    o->transform().setLocalEulerAngles({0, 0, static_cast<float>(i % 90)});
    o->addComponent<SpriteRenderer>()->sprite = std::const_pointer_cast<Sprite>(sprite);
  }
  scene.world.runFrame(1 / 60.0f);
  for (auto _ : state) scene.world.runFrame(1 / 60.0f);
}
BENCHMARK(BM_StillSprites)->Unit(benchmark::kMicrosecond);

}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    double all = r.nanosPerIteration("BM_Skeletons");
    double empty = r.nanosPerIteration("BM_EmptyDrawnFrame");
    double sprites = r.nanosPerIteration("BM_StillSprites");
    if (all > 0) vb::bench::printResult("skeleton_us_per_frame", (all - std::max(empty, 0.0)) / 1e3, "us");
    if (all > 0 && sprites > 0) vb::bench::printResult("skeletons_over_still_sprites", all / sprites, "x");
  });
}
