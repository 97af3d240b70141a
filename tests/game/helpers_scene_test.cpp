/*
 * Loads components from JSON scene text and checks that their fields arrive as usable values:
 * object references, lists of records, and enums or easings given by name. The fixture registers
 * the component types before any text is read, so that the "type" strings can be matched. load
 * then reads the text, hands the roots to the world and keeps the error count for the test to
 * check.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "game/helpers/animate_ui.h"
#include "game/helpers/object_pooling.h"
#include "game/helpers/parallax.h"
#include "game/helpers/register.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {
namespace {

class HelpersScene : public HelperTest {
 protected:
  HelpersScene() { registerHelpersComponents(); }
  std::vector<Object*> load(const std::string& text) {
    LoadReport report;
    auto roots = readSceneText(world, "scenes/helpers.json", text, report);
    std::vector<Object*> out;
    // Each root is moved into the world, which holds it from here on; the raw pointers in out do
    // not own anything. They keep the order of the text, so roots[2] is the third object listed.
    for (auto& r : roots) out.push_back(world.adopt(std::move(r), nullptr, world.activeSceneId()));
    errors = report.errors;
    return out;
  }
  int errors = 0;
};

TEST_F(HelpersScene, SceneFilesSetPoolsEnumsAndEasesByName) {
  auto roots = load(R"({ "objects": [
    { "name": "star", "id": "star", "active": false },
    { "name": "sky", "id": "sky" },
    { "name": "pool", "components": [ { "type": "ObjectPooling", "objectParent": "#sky",
        "pools": [ { "tag": "star", "Prefab": "#star", "sinze": 2 } ],
        "CanSpawnNews": true, "MaxSpawnersNews": 3 } ] },
    { "name": "title", "components": [ { "type": "AnimateUI", "typeAnimation": "Scale", "ease": "Linear",
        "loopType": "Yoyo", "scale": 2, "duration": 1, "playInit": true, "entranceDirection": "Left" } ] },
    { "name": "hills", "active": false, "components": [ { "type": "Parallax", "parallaxType": "complete",
        "parallaxOrientation": "Y", "reverse": true } ] }
  ] })");
  ASSERT_EQ(roots.size(), 5u);
  EXPECT_EQ(errors, 0);
  auto* pool = roots[2]->getComponent<ObjectPooling>();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->pools.size(), 1u);
  EXPECT_EQ(pool->pools[0].sinze, 2);
  EXPECT_EQ(pool->pools[0].Prefab.get(), roots[0]);
  // The two copies asked for by "sinze" already sit under "sky", so both "#" references were
  // resolved before the pool filled itself.
  EXPECT_EQ(roots[1]->childCount(), 2u);
  EXPECT_NE(pool->GetObjPool("star"), nullptr);

  auto* title = roots[3]->getComponent<AnimateUI>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->typeAnimation, AnimateUI::TypeAnimation::Scale);
  EXPECT_EQ(title->entranceDirection, AnimateUI::EntranceDirection::Left);
  EXPECT_EQ(title->ease, Ease::Linear);
  EXPECT_EQ(title->loopType, LoopType::Yoyo);
  seconds(0.5f);
  // The scale runs linearly from 1 to 2 in one second, so halfway it is 1 + 0.5 * (2 - 1) = 1.5.
  // The tolerance leaves room for the frame steps.
  EXPECT_NEAR(roots[3]->transform().localScale().x, 1.5f, 0.02f);

  // "hills" is inactive, but its component is still created and its fields are still set.
  auto* hills = roots[4]->getComponent<Helpers::Parallax>();
  ASSERT_NE(hills, nullptr);
  EXPECT_EQ(hills->parallaxType, Helpers::Parallax::ParallaxType::complete);
  EXPECT_EQ(hills->parallaxOrientation, Helpers::Parallax::ParallaxOrientation::Y);
  EXPECT_TRUE(hills->reverse);
}

TEST_F(HelpersScene, ABrokenPoolRecordIsOneErrorNamingTheField) {
  HelperLog log;
  load(R"({ "objects": [ { "name": "pool", "components": [ { "type": "ObjectPooling",
      "pools": [ { "tag": "star", "sinze": "many" } ] } ] } ] })");
  // Text where a number belongs counts as one error for the whole record, and the missing Prefab
  // adds none of its own.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.has("sinze"));
  EXPECT_TRUE(log.has("scenes/helpers.json"));
}

}  // namespace
}  // namespace vb::test
