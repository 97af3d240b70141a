/*
 * Checks the real assets of the source tree, not made-up fixtures, so a bad edit to a skeleton or
 * to the format notes fails here. Each shipped skeleton is loaded, then posed at its ends and at
 * steps in between to test looping and bounds. The JSON examples in the notes go through the same
 * parsers. The last test loads a scene with the dancer under the real asset root and follows it
 * through to loaded textures, so it has to swap shared state and put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_state.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/attachment.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/anim/skin.h"
#include "engine/core/files.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_file.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// The asset folder of the source tree.
fs::path sourceAssets() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets"; }

// A problem line fails the calling test even when the parser still returns data. These failures do
// not stop the test, so callers must check the result for null themselves.
std::shared_ptr<SkeletonData> loadContent(const std::string& file) {
  std::string text;
  EXPECT_TRUE(readTextFile((sourceAssets() / file).string(), text)) << file;
  std::vector<std::string> problems;
  auto data = SkeletonData::parse(text, file, problems);
  for (const auto& p : problems) ADD_FAILURE() << p;
  return data;
}

struct ContentCase {
  const char* file;
  std::vector<std::string> animations;  // names the shell plays
  Rect bounds;                          // where every bone stays, in skeleton units
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ContentCase;
// failures then show the file name.
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.file; }

class ContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentTest, HasTheNamedAnimationsAndStaysInShape) {
  const ContentCase& c = GetParam();
  auto data = loadContent(c.file);
  ASSERT_NE(data, nullptr);
  // Looks up sprite files for the default skin only; other skins are not covered here.
  for (const auto& [key, attachment] : data->defaultSkin()->entries())
    EXPECT_TRUE(fs::exists(sourceAssets() / attachment->spritePath)) << attachment->spritePath;
  for (const std::string& name : c.animations) {
    const Animation* a = data->findAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    // An animation without keys or duration would have length 0, so this also catches a name that
    // is there but empty.
    EXPECT_GT(a->duration, 0.2f) << name;
    // A loop ends where it began, so it plays without a jump.
    Skeleton start(data), end(data);
    // The two ends are posed on separate skeletons so both can be compared bone by bone. Only
    // local values are read, so no world transforms are needed.
    a->apply(start, 0);
    a->apply(end, a->duration);
    for (std::size_t i = 0; i < start.bones().size(); ++i) {
      EXPECT_NEAR(start.bones()[i].rotation, end.bones()[i].rotation, 1e-3) << name << " " << start.bones()[i].name();
      EXPECT_NEAR(Vec2::distance(start.bones()[i].position, end.bones()[i].position), 0, 1e-3) << name;
    }
    Skeleton s(data);
    // Samples at sixteenths of the length: a 2 s animation is posed every 0.125 s. A bone that
    // leaves the bounds only between two samples goes unnoticed.
    for (float t = 0; t <= a->duration; t += a->duration / 16) {
      a->apply(s, t);
      // Applying a pose changes local values; the bones' world positions must be recomputed from
      // them before the bounds check.
      s.updateWorldTransform();
      for (const Bone& b : s.bones())
        EXPECT_TRUE(c.bounds.contains(b.worldPosition())) << name << " at " << t << " s: bone " << b.name() << " at "
                                                          << b.worldPosition().x << ", " << b.worldPosition().y;
    }
  }
}

// A Rect is x, y, width and height, so the dancer's bones may range over x from -1.5 to 1.5 and y
// from -0.2 to 3.6. The name function tells the cases apart by index alone: a third case needs its
// own name, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Shell, ContentTest,
    ::testing::Values(ContentCase{"skeletons/dancer.json",
                                  {"Dance-1", "Dance-2", "Dance-3", "Dance-4", "Dance-5"},
                                  Rect{-1.5f, -0.2f, 3, 3.8f}},
                      ContentCase{"skeletons/menu-icon.json", {"idle", "button"}, Rect{-1.3f, -1.3f, 2.6f, 2.6f}}),
    [](const auto& info) { return std::string(info.index == 0 ? "dancer" : "menu_icon"); });

// The JSON block that follows a heading of the format notes.
std::string exampleAfter(const std::string& heading) {
  std::string text;
  EXPECT_TRUE(readTextFile((sourceAssets() / "skeletons" / "README.md").string(), text));
  std::size_t at = text.find(heading);
  std::size_t start = text.find("```json\n", at);
  std::size_t end = text.find("```\n", start + 8);
  // Checking after all three searches is enough: a search that starts at npos also finds nothing.
  // The 8 is the length of the opening fence with its line break, which the result leaves out.
  if (at == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  return text.substr(start + 8, end - start - 8);
}

// Both parses get the same problem list, so the check at the end covers the two examples together.
// Renaming either heading in the notes breaks this test.
TEST(ContentReadmeTest, ExamplesOfTheFormatNotesRead) {
  std::vector<std::string> problems;
  auto skeleton = SkeletonData::parse(exampleAfter("## The file"), "README skeleton", problems);
  ASSERT_NE(skeleton, nullptr);
  EXPECT_NE(skeleton->findSkin("red"), nullptr);
  EXPECT_FLOAT_EQ(skeleton->findAnimation("idle")->duration, 1);
  auto animator =
      AnimatorController::parse(nlohmann::json::parse(exampleAfter("## Animator states")), "README animator", problems);
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(animator->layers[0].findState("milk"), nullptr);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(ContentSceneTest, SceneShowsTheDancerWithItsSprites) {
  registerAnimComponents();
  std::string savedRoot = assetRoot();
  setAssetRoot(sourceAssets().string());
  // Skeletons are remembered by path, so one loaded under another asset root must not be handed
  // out here.
  SkeletonData::clearCache();
  {
    // Declared before the world, so errors are collected from the scene load onwards.
    LogLines errors(LogLevel::Error);
    World world;
    LoadReport report;
    auto roots = readSceneText(world, "scenes/test.json", R"({ "objects": [
      { "name": "DancingElf", "components": [
        { "type": "SkeletonAnimation", "skeleton": "skeletons/dancer.json", "animation": "Dance-3", "loop": true,
          "timeScale": 1.5 },
        { "type": "SkeletonRenderer", "sortingLayer": "Default", "sortingOrder": 4, "color": "#FFFFFFCC" } ] }
    ] })",
                               report);
    ASSERT_EQ(roots.size(), 1u);
    Object* elf = world.adopt(std::move(roots[0]), nullptr, world.activeSceneId());
    auto* anim = elf->getComponent<SkeletonAnimation>();
    auto* renderer = elf->getComponent<SkeletonRenderer>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 4);
    EXPECT_EQ(anim->currentAnimation(), "Dance-3");
    world.runFrame(kDt);
    // The time scale of 1.5 turns one frame of 1/60 s into 0.025 s on the track.
    EXPECT_NEAR(anim->state()->current(0)->time, 1.5 * kDt, 1e-6);
    // Nothing has been drawn yet, so the sprites and their textures must already be there after
    // loading and one frame.
    for (const SkeletonSlot& slot : anim->skeleton()->slots()) {
      ASSERT_NE(slot.attachment(), nullptr) << slot.name();
      ASSERT_NE(slot.attachment()->sprite, nullptr) << slot.name();
      EXPECT_GT(slot.attachment()->sprite->texture->width(), 0) << slot.name();
    }
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  }
  // The world is gone by now; dropping the cache keeps the real dancer from leaking into tests
  // that use another root.
  SkeletonData::clearCache();
  setAssetRoot(savedRoot);
}

}  // namespace
}  // namespace vb::test
