/*
 * Checks how rectangles are placed from anchors, pivot, size delta and anchored position, how a
 * canvas scales to the screen, and how scene text sets the same fields. Most placement tests make
 * children of one centred panel and compare their corners in world units, which are pixels on this
 * overlay canvas. Changes reach children in two ways: the setters act at once, while a field
 * written directly waits for the layout in the next frame. Scene tests that check positions adopt
 * the objects they read into the world and run a frame first.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/register.h"
#include "tests/ui/ui_fixture.h"

namespace vb::test {
namespace {

// Corners of a rectangle in world units (pixels on an overlay canvas), lower-left then upper-right.
Rect worldRect(const RectTransform& r) {
  Vec3 c[4];
  // Corner 0 is the lower left and corner 2 the upper right, so this holds for unrotated
  // rectangles, the only kind in these tests.
  r.worldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// A 400 x 300 panel in the middle of the 800 x 600 screen: pixels 200..600 by 150..450.
class RectTransformTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = makeCanvas();
    panel = element(canvas, "Panel", {0, 0}, {400, 300})->getComponent<RectTransform>();
  }
  RectTransform* child(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                       Vec2 anchored) {
    Object* o = world.createObject(name, &panel->object());
    auto* r = o->addComponent<RectTransform>();
    r->setAnchors(anchorMin, anchorMax);
    r->setPivot(pivot);
    r->setSizeDelta(sizeDelta);
    r->setAnchoredPosition(anchored);
    return r;
  }

  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

struct Placement {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect expected;  // world (pixels)
};

// Each size is the anchors' span plus sizeDelta, and the anchored position leads from the anchors
// to the pivot. Stretched: 400 - 20 = 380 wide and centred, so it starts at 210. Top-left corner:
// from (200, 450) the pivot goes to (210, 430), and the box hangs 50 down to 380.
const Placement kPlacements[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {210, 380, 100, 50}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {210, 160, 380, 280}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5}, {200, 155, 400, 40}},
    {"bottom-right by its own corner", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {0, 0}, {550, 150, 50, 50}},
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
  for (const Placement& p : kPlacements) {
    RectTransform* r = child(p.name, p.anchorMin, p.anchorMax, p.pivot, p.sizeDelta, p.anchored);
    expectRect(worldRect(*r), p.expected, p.name);
    EXPECT_EQ(r->anchoredPosition(), p.anchored) << p.name;
  }
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredPositions) {
  std::vector<RectTransform*> rects;
  for (const Placement& p : kPlacements)
    rects.push_back(child(p.name, p.anchorMin, p.anchorMax, p.pivot, p.sizeDelta, p.anchored));
  // The panel grows about its centre by 100 on every side. The top-left child keeps its distance
  // from the corner: x = 100 + 10, y = 550 - 20 - 50 = 480. The stretched one grows along, to 600
  // - 20 by 500 - 20.
  panel->setSizeDelta({600, 500});  // now 100..700 by 50..550
  expectRect(worldRect(*rects[1]), {110, 480, 100, 50}, "top-left corner");
  expectRect(worldRect(*rects[2]), {110, 60, 580, 480}, "stretched");
  expectRect(worldRect(*rects[4]), {650, 50, 50, 50}, "bottom-right");
  for (std::size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i]->anchoredPosition(), kPlacements[i].anchored);

  // Written straight into the field, the new size reaches the children at the next layout.
  panel->sizeDelta = {400, 300};
  frame();
  expectRect(worldRect(*rects[1]), {210, 380, 100, 50}, "after layout");
}

TEST_F(RectTransformTest, ScreenChangesReachElementsThroughTheCanvas) {
  RectTransform* corner = world.createObject("Home", &canvas->object())->addComponent<RectTransform>();
  corner->setAnchors({0, 1}, {0, 1});
  corner->setAnchoredPosition({134, -340});
  EXPECT_NEAR(corner->transform().position().y, 600 - 340, 1e-3);
  // The canvas takes the new size in the next frame; Home keeps its distance from the top-left
  // corner, while the panel's centre moves to (500, 350).
  Screen::set(1000, 700, 1);
  frame();
  EXPECT_NEAR(corner->transform().position().x, 134, 1e-3);
  EXPECT_NEAR(corner->transform().position().y, 700 - 340, 1e-3);
  expectRect(worldRect(*panel), {300, 200, 400, 300}, "panel stays centred");
}

TEST_F(RectTransformTest, TheTransformIsTheSourceOfTruth) {
  RectTransform* r = child("r", {0, 1}, {0, 1}, {0.5f, 0.5f}, {10, 10}, {30, -40});
  Vec3 p = r->transform().localPosition();
  r->transform().setLocalPosition({p.x + 5, p.y - 7, p.z});  // as a tween or game code would
  // The anchored position follows from the transform: 30 + 5 and -40 - 7.
  EXPECT_EQ(r->anchoredPosition(), (Vec2{35, -47}));
  r->setAnchoredY(0);
  EXPECT_NEAR(r->transform().position().y, 450, 1e-3);  // the panel's top edge
  r->transform().setLocalScale(2);
  // The pivot is at (235, 450), the middle of the box, so 10 x 10 doubled reaches 10 to each side.
  expectRect(worldRect(*r), {225, 440, 20, 20}, "scaled about the pivot");
}

TEST_F(RectTransformTest, OffsetsAndSizes) {
  RectTransform* r = child("r", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  r->setOffsetMin({10, 20});
  r->setOffsetMax({-30, -40});
  // Offsets run from the anchors to the box's own corners: left 200 + 10, bottom 150 + 20, right
  // 600 - 30 and top 450 - 40.
  expectRect(worldRect(*r), {210, 170, 360, 240}, "offsets");
  EXPECT_EQ(r->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(r->offsetMax(), (Vec2{-30, -40}));
  // Sets the real size, whatever the anchors span; as a size delta the same box would be -300 by
  // -200 here.
  r->setSize({100, 100});
  EXPECT_EQ(r->size(), (Vec2{100, 100}));
  r->stretchToParent();
  expectRect(worldRect(*r), {200, 150, 400, 300}, "stretched");
}

TEST(CanvasScalerTest, ScaleFactorForTheScreen) {
  struct Case {
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float weight;
    Vec2 screen;
    float expected;
  };
  // Against the 1080 x 1920 reference, 2160 x 960 gives a width ratio of 2 and a height ratio of
  // 0.5. Expand takes the smaller, Shrink the larger, and a weight of 0.5 gives 1: the geometric
  // mean, where a plain average would give 1.25. A screen of no size falls back to 1.
  const Case cases[] = {
      {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {540, 960}, 2},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2160, 1920}, 2},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {2160, 1920}, 1},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {2160, 960}, 0.5f},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {2160, 960}, 2},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {0, 0}, 1},
  };
  CanvasScaler s;
  // Counts in ConstantPixelSize mode alone; the other mode must ignore it.
  s.scaleFactor = 2;
  s.referenceResolution = {1080, 1920};
  for (const Case& c : cases) {
    s.uiScaleMode = c.mode;
    s.screenMatchMode = c.match;
    s.matchWidthOrHeight = c.weight;
    EXPECT_NEAR(s.scaleFactorFor(c.screen), c.expected, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

// A minigame canvas of a scene file: scaled to the screen, the home button in the top-left corner.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [
      { "type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 3 },
      { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920] } ],
    "children": [
      { "name": "Home", "scale": [1.3671, 1.3671, 0], "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [80, 80],
            "anchoredPosition": [134, -340] },
          { "type": "UIImage", "color": "#FF000080" },
          { "type": "UIButton", "transition": "SpriteSwap" } ] } ] } ] })";

TEST_F(UITest, SceneFilesSetTheFields) {
  registerUiComponents();
  Screen::set(540, 960, 1);  // half the reference resolution
  LoadReport report;
  auto objects = readSceneText(world, "ui.json", kScene, report);
  ASSERT_EQ(report.errors, 0);
  ASSERT_EQ(objects.size(), 1u);
  Object* root = world.adopt(std::move(objects.front()), nullptr, world.activeSceneId());
  frame();
  auto* home = root->find("Home")->getComponent<RectTransform>();
  EXPECT_EQ(root->getComponent<Canvas>()->sortingOrder, 3);
  // 540 / 1080. The anchored position stays in canvas units, so on screen 134 becomes 67 and 340
  // becomes 170.
  EXPECT_FLOAT_EQ(root->getComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(home->anchoredPosition(), (Vec2{134, -340}));
  EXPECT_NEAR(home->transform().position().x, 67, 1e-3);
  EXPECT_NEAR(home->transform().position().y, 960 - 170, 1e-3);
  EXPECT_EQ(home->object().getComponent<UIImage>()->color, (Color{1, 0, 0, 128 / 255.0f}));

  // A copy of the moved button keeps where it is now, not where the file put it.
  home->setAnchoredPosition({200, -200});
  Object* copy = instantiate(home->object(), root);
  frame();
  EXPECT_EQ(copy->getComponent<RectTransform>()->anchoredPosition(), (Vec2{200, -200}));
}

TEST_F(UITest, AnElementWithoutAnAnchoredPositionSitsAtItsAnchors) {
  registerUiComponents();
  Screen::set(1280, 720, 1);
  LoadReport report;
  // A button pinned to the bottom-right corner by its pivot, and a label stretched over it.
  auto objects = readSceneText(world, "ui.json", R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceOverlay" } ],
      "children": [ { "name": "Button", "components": [
          { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "anchoredPosition": [-24, 24], "sizeDelta": [220, 80] } ],
        "children": [ { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ] } ] } ] } ] })",
                               report);
  ASSERT_EQ(report.errors, 0);
  Object* root = world.adopt(std::move(objects.front()), nullptr, world.activeSceneId());
  frame();
  auto* label = root->find("Button/Label")->getComponent<RectTransform>();
  EXPECT_EQ(label->anchoredPosition(), (Vec2{0, 0}));
  // The button's lower-right corner is at (1256, 24) and it is 220 x 80, so its middle is (1146,
  // 64). The label has no anchoredPosition in the text and must share that middle.
  Vec3 centre = label->worldCenter();
  EXPECT_NEAR(centre.x, 1280 - 24 - 110, 1e-3);
  EXPECT_NEAR(centre.y, 24 + 40, 1e-3);
}

TEST_F(UITest, BadValuesInSceneFilesAreNamed) {
  registerUiComponents();
  std::vector<std::string> lines;
  auto previous = vb::Log::setSink([&](LogLevel level, std::string_view text) {
    // Keeps errors alone, so that other log lines do not upset the count below.
    if (level == LogLevel::Error) lines.emplace_back(text);
  });
  LoadReport report;
  readSceneText(
      world, "bad.json",
      R"({ "objects": [ { "name": "C", "components": [ { "type": "Canvas", "renderMode": "Sideways" } ] } ] })",
      report);
  // Restored before the ASSERT, which leaves the test on failure; the sink writes to a local
  // vector and must not outlive it.
  vb::Log::setSink(previous);
  EXPECT_EQ(report.errors, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("bad.json"), std::string::npos);
  EXPECT_NE(lines[0].find("ScreenSpaceCamera"), std::string::npos);  // the valid names are listed
}

}  // namespace
}  // namespace vb::test
