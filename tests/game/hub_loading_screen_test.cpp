// The loading screen: one transition at a time, its gradient, its dances.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/shell/game_loading_screen.h"
#include "game/shell/random_dance.h"

namespace vb::test {
namespace {

class HubLoadingScreenTest : public ::testing::Test {
 protected:
  // The screen's object: child 0 is the root panel, its child 0 the background.
  GameLoadingScreen* make(std::vector<Color> colors = {}) {
    Object* o = world.createObject("GameLoadingScreen");
    // The object is inactive until its fields are set, because the screen builds its gradient from
    // backgroundColors when it wakes. Colours assigned after that would come too late for the
    // tests.
    o->setActive(false);
    Object* panel = world.createObject("LoadingScreen", o);
    // Must be created before Fade: the screen is not handed the background but finds it as the
    // panel's first child.
    background = world.createObject("Background", panel)->addComponent<UIImage>();
    fade = world.createObject("Fade", panel)->addComponent<UIImage>();
    panel->setActive(false);
    auto* s = o->addComponent<GameLoadingScreen>();
    s->LoadingScreen = panel;
    s->Fade = fade;
    s->backgroundColors = std::move(colors);
    s->startTime = 0.5f;
    s->pauseTime = 1;
    s->endTime = 0.5f;
    o->setActive(true);
    return s;
  }
  void frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.runFrame(1 / 60.0f);
  }
  World world;
  UIImage* background = nullptr;
  UIImage* fade = nullptr;
};

// The second request comes at 0.1 s, while the first is still covering. At 0.6 s the callback has
// run once and the fade is at full cover. At 2.1 s the 2 s transition is over, and the callback
// count is still 1.
TEST_F(HubLoadingScreenTest, SecondRequestDuringATransitionIsIgnored) {
  GameLoadingScreen* s = make();
  int covered = 0;
  s->setOnCompleteFade([&] { ++covered; });
  EXPECT_FLOAT_EQ(fade->color.a, s->Off.a);
  s->doSimpleTransition();
  EXPECT_TRUE(s->LoadingScreen->activeSelf());
  EXPECT_TRUE(GameLoadingScreen::canShowNative);
  frames(0.1f);
  s->doSimpleTransition();
  frames(0.5f);
  EXPECT_EQ(covered, 1);
  EXPECT_FLOAT_EQ(fade->color.a, s->On.a);
  frames(1.5f);  // 0.5 cover + 1 pause + 0.5 uncover, and a little
  EXPECT_FALSE(s->onTransition);
  EXPECT_FALSE(s->LoadingScreen->activeSelf());
  EXPECT_FALSE(GameLoadingScreen::canShowNative);
  EXPECT_EQ(covered, 1);
  s->doSimpleTransition();  // idle again: accepted
  EXPECT_TRUE(s->onTransition);
}

TEST_F(HubLoadingScreenTest, TwoColoursMakeABottomToTopGradient) {
  Color bottom{1, 0, 0, 1}, top{0, 0, 1, 1};
  make({bottom, top});
  ASSERT_TRUE(background->sprite);
  const Texture& t = *background->sprite->texture;
  ASSERT_EQ(t.width(), 1);
  ASSERT_EQ(t.height(), 2);
  // Four bytes per pixel and one pixel per row, so row 0 starts at byte 0 and row 1 at byte 4.
  // Offset 2 is blue and offset 0 is red.
  const std::uint8_t* px = t.pixels();  // rows top first
  EXPECT_EQ(px[0 * 4 + 2], 255) << "top row is the second colour";
  EXPECT_EQ(px[1 * 4 + 0], 255) << "bottom row is the first colour";
  EXPECT_FLOAT_EQ(background->sprite->pixelsPerUnit, 100);
}

TEST_F(HubLoadingScreenTest, ASecondScreenDestroysItself) {
  GameLoadingScreen* first = make();
  GameLoadingScreen* second = make();
  // Destruction is deferred, so the second screen would still be counted without this flush.
  world.flushDestroys();
  EXPECT_EQ(GameLoadingScreen::myGameLoadingScreen.get(), first);
  EXPECT_EQ(world.findAllOfType<GameLoadingScreen>(true).size(), 1u);
  (void)second;
}

// Comparing whole sets checks both directions: no other name turns up, and none of the five is
// missing after 500 draws. The fixed seed makes the result repeatable.
TEST(HubRandomDance, OnlyTheFiveDancesComeUp) {
  Random random(7);
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) seen.insert(pickRandomDance(random));
  EXPECT_EQ(seen, (std::set<std::string>{"Dance-1", "Dance-2", "Dance-3", "Dance-4", "Dance-5"}));
}

}  // namespace
}  // namespace vb::test
