// Cost of a frame of UI: an overlay canvas of 300 elements, most of them rows of
// a masked scroll view that a finger keeps dragging and flinging, laid out, hit,
// scrolled and drawn each frame (the null backend builds the draw lists).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/results.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace vb::bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kRows = 98;    // three elements a row; with the six around them, 300
constexpr int kCycle = 120;  // frames of one drag, fling and settle

struct Scene {
  World world;
  Input* input = nullptr;
  Canvas* canvas = nullptr;
  // Counted by add(), so the canvas object itself is not included.
  int elements = 0;
  int frame = 0;

  Scene() {
    input = world.addSystem<Input>();
    world.addSystem<UIEventSystem>(world);
    world.addSystem<CanvasSystem>();
    world.addSystem<RenderSystem>(RenderSystem::createHeadless(kWidth, kHeight, true));
    auto icon = Sprite::fromTexture(
        Texture::fromColors(2, 2, {Color::white(), Color::black(), Color::black(), Color::white()}));

    Object* root = world.createObject("Canvas");
    canvas = root->addComponent<Canvas>();
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The screen is 2/3 of this size in both directions (1280/1920 and 720/1080), so width and
    // height ask for the same scale.
    scaler->referenceResolution = {1920, 1080};
    canvas->layout();

    // Anchored to both top corners with no extra width, the bar spans the canvas and is 120 units
    // high.
    Object* title = add(root, "Title", {0, 1}, {1, 1}, {0, -60}, {0, 120});
    add(title, "Back", {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100})->getComponent<UIImage>()->sprite = icon;
    add(title, "Star", {1, 0.5f}, {1, 0.5f}, {-80, 0}, {100, 100})->getComponent<UIImage>()->sprite = icon;
    text(add(title, "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}, false), "Minigames");

    // Stretched over the canvas height less 120 and moved down by 60, which leaves the title bar's
    // strip free.
    Object* view = add(root, "Scroll", {0.5f, 0}, {0.5f, 1}, {0, -60}, {900, -120});
    view->addComponent<UIRectMask>();
    auto* scroll = view->addComponent<ScrollView>();
    // 98 rows of 110 units make a column 10,780 high, far taller than the view, so there is plenty
    // to scroll and most rows lie outside the mask.
    Object* column = add(view, "Column", {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, kRows * 110.0f});
    auto* content = column->getComponent<RectTransform>();
    // With the pivot on the top edge, position 0 puts the column's top at the view's top, so the
    // list starts at row 0.
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    scroll->content = Handle<RectTransform>(content);
    scroll->onValueChanged.add(ListenerId{this, "changed"}, [](Vec2 p) { benchmark::DoNotOptimize(p); });
    for (int i = 0; i < kRows; ++i) {
      // Each row is 100 high in a 110 pitch: row 0 is centred at -55 and covers -5 to -105, row 1
      // is centred at -165.
      Object* row = add(column, "Row" + std::to_string(i), {0.5f, 1}, {0.5f, 1}, {0, -55.0f - 110 * i}, {880, 100});
      row->addComponent<UIButton>();
      add(row, "Icon", {0, 0.5f}, {0, 0.5f}, {60, 0}, {90, 90})->getComponent<UIImage>()->sprite = icon;
      text(add(row, "Label", {0, 0}, {1, 1}, {60, 0}, {-140, -10}, false), "Minigame " + std::to_string(i));
    }
    // The first frame runs here, so its one-off work is not timed by the benchmark loop.
    world.runFrame(1 / 60.0f);
  }

  // Callers that fetch the UIImage straight from the result depend on `image` staying true; the
  // objects that receive a UIText pass false.
  Object* add(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 at, Vec2 sizeDelta,
              bool image = true) {
    Object* o = world.createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->setAnchors(anchorMin, anchorMax);
    r->setSizeDelta(sizeDelta);
    r->setAnchoredPosition(at);
    if (image) o->addComponent<UIImage>();
    ++elements;
    return o;
  }
  void text(Object* o, const std::string& s) {
    auto* t = o->addComponent<UIText>();
    t->text = s;
    t->fontSize = 36;
    t->alignment = TextAnchor::MiddleLeft;
  }

  // A finger drags the list up for half a second, flings it and lets it settle.
  void step() {
    // Frame 0 presses, frames 1 to 30 move 12 pixels each, and frame 31 releases at 360, where the
    // last move ended. Frames 32 to 119 inject nothing, which leaves 88 frames for the fling to
    // settle before the next press.
    int f = frame++ % kCycle;
    Vec2 start{kWidth * 0.5f, kHeight * 0.3f};
    if (f == 0)
      input->injectDown(1, start);
    else if (f <= 30)
      input->injectMove(1, start + Vec2{0, 12.0f * f});
    else if (f == 31)
      input->injectUp(1, start + Vec2{0, 360});
    world.runFrame(1 / 60.0f);
  }
};

void BM_UiFrame(benchmark::State& state) {
  Scene scene;
  // One iteration is one frame, and the scene keeps its place in the cycle between iterations. The
  // result is therefore a mean over dragging, flinging and resting frames, which cost different
  // amounts.
  for (auto _ : state) scene.step();
  state.counters["elements"] = scene.elements;
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace vb::bench

int main(int argc, char** argv) {
  return vb::bench::runAndReport(argc, argv, [](const vb::bench::CollectingReporter& r) {
    // Matched by function name because MinTime adds a suffix to the full benchmark name. The
    // adjusted time comes in the benchmark's own unit, so the "us" label holds only while
    // BM_UiFrame is registered with kMicrosecond.
    for (const auto& run : r.collected)
      if (run.run_name.function_name == "BM_UiFrame" && run.iterations > 0)
        vb::bench::printResult("ui_us_per_frame", run.GetAdjustedRealTime(), "us");
  });
}
