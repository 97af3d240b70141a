// What the three stages share: cleaning every item completes once, after the
// stage's delay; leaving before it cancels the completion (Back right after
// the last spot stays in the menu); a second visit starts clean, every item
// at its working alpha again, so none counts as clean on its first contact.
#include "tests/game/shower/fixture.h"

namespace vb::test {
namespace {

class StagesTest : public ShowerWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load(GetParam()));
    enter();
    frames(1);
    seconds(0.5f);  // past the scrub's first half second
  }
};

TEST_P(StagesTest, CleaningEveryItemCompletesOnceAfterTheStagesDelay) {
  Stage s = stage();
  ASSERT_GE(s.items.size(), 4u);
  cleanEach(s.items);
  EXPECT_EQ(cleanedCount(s.items), static_cast<int>(s.items.size()));
  // The last item came clean within the last 0.5 s; the delay runs from there.
  seconds(s.completeDelay - 0.55f);
  EXPECT_EQ(completions, 0) << "not before the delay";
  seconds(0.6f);
  EXPECT_EQ(completions, 1);
  cleanEach({s.items.front()});
  seconds(s.completeDelay + 0.5f);
  EXPECT_EQ(completions, 1) << "once per visit";
}

TEST_P(StagesTest, LeavingRightAfterTheLastItemCancelsTheCompletion) {
  Stage s = stage();
  cleanEach(s.items);
  seconds(0.3f);
  leave();  // what Back does, before the delay is over
  seconds(s.completeDelay + 1);
  EXPECT_EQ(completions, 0) << "a completion after Exit would pull the child out of the menu";
}

TEST_P(StagesTest, ASecondVisitStartsCleanAndCountsFromTheStart) {
  Stage s = stage();
  const Color start = asItem(s.items.front()).spriteRenderer->color;
  cleanEach(s.items);
  seconds(s.completeDelay + 0.1f);
  ASSERT_EQ(completions, 1);
  leave();
  for (const auto& item : s.items) {
    EXPECT_FALSE(asItem(item).isCleaned);
    EXPECT_EQ(asItem(item).spriteRenderer->color, start);
    EXPECT_FLOAT_EQ(asItem(item).color.a, 1) << "the working alpha is restored with the colour";
  }
  enterAgain();
  seconds(0.5f);
  for (const auto& item : s.items) EXPECT_TRUE(item->object().activeInHierarchy()) << item->object().name();
  // A short touch only fades the first item; it takes its whole 0.4 s again.
  cleanEach({s.items.front()}, 0.2f);
  EXPECT_EQ(cleanedCount(s.items), 0);
  EXPECT_GT(alphaOf(s.items.front()), 0.2f);
  EXPECT_LT(alphaOf(s.items.front()), 0.8f);
  cleanEach(s.items);
  seconds(s.completeDelay + 0.1f);
  EXPECT_EQ(completions, 2) << "all of them again, then the stage completes again";
}

TEST_P(StagesTest, TheToolFollowsTheFingerAndItsSoundLoopsOnlyWhileHeld) {
  Stage s = stage();
  const Vec2 rest = where(*s.tool);
  down({-1, 0.5f});
  EXPECT_NEAR(Vec2::distance(where(*s.tool), {-1, 0.5f}), 0, 1e-4);
  EXPECT_TRUE(ownSource().isPlaying());
  EXPECT_TRUE(ownSource().loop);
  move({-2, -0.5f});
  EXPECT_NEAR(Vec2::distance(where(*s.tool), {-2, -0.5f}), 0, 1e-4);
  up({-2, -0.5f});
  EXPECT_FALSE(ownSource().isPlaying());
  EXPECT_FALSE(ownSource().loop);
  leave();
  EXPECT_NEAR(Vec2::distance(where(*s.tool), rest), 0, 1e-4) << "Exit puts the tool back";
}

INSTANTIATE_TEST_SUITE_P(Shower, StagesTest, ::testing::Values(kScrubTemplate, kRinseTemplate, kDryTemplate),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(name.rfind('_') + 1, name.size() - name.rfind('_') - 6);
                         });

}  // namespace
}  // namespace vb::test
