// The unicorn's dress-up: taps and drags of the clothing buttons, taps on the
// head and the eyes, the skin built at run time, the buttons' next offers, and
// a drop that misses.
#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skin.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

// Plays the dress-up on the restaurant's main stage by finger and reads the result from three
// places: the pictures in the skeleton's slots, the sprite each button offers, and the clip on the
// dress-up's audio source. A press on a button hides it and puts a copy under the finger; the
// release either puts the item on and moves the button to its next offer, or sends the item back.
// The helpers turn objects into world points for the touches, so the tests follow the layout of
// the template. Waits of a little over a second between steps let the unicorn's reaction return to
// idle.
class DressTest : public RestaurantTest {
 protected:
  // The base set-up has to come first, since it provides the game whose unicorn is looked up here.
  // The frame at the end lets the dress-up start before a test touches it.
  void SetUp() override {
    RestaurantTest::SetUp();
    dress = game->unicorn->object().getComponent<UnicornDress>();
    ASSERT_TRUE(dress);
    frames(1);  // the dress-up starts
  }
  Object& hatButton() const { return at("MainStage/Clothes/HatButton"); }
  Object& glassesButton() const { return at("MainStage/Clothes/GlassesButton"); }
  Vec2 head() const { return where(*dress->points[0]); }
  Vec2 eyes() const { return where(*dress->points[1]); }
  static std::string offered(const Object& button) { return button.getComponent<SpriteRenderer>()->sprite->name; }
  // The picture the unicorn's skeleton draws in a slot.
  std::string worn(const std::string& slot) const {
    // Reads what is drawn, not what the dress-up believes is worn, so a skin that was not rebuilt
    // shows up. A slot without a picture gives an empty string, while an item taken off gives the
    // picture with index 0.
    Skeleton* s = game->unicorn->skeleton();
    const auto* picture = s->findSlot(slot)->attachment().get();
    return picture && picture->sprite ? picture->sprite->name : "";
  }
  // The clip last set on the source, whether or not it is still sounding, so it can be checked
  // after the sound has ended.
  AudioClipRef heard() const { return dress->audioSource->clip; }
  // A drag from a button to a point, held past the 0.1 s wait so the copy follows.
  void dragTo(const Object& button, Vec2 to) {
    // 0.15 s passes the copy's 0.1 s wait; moves made sooner would be ignored. The finger then
    // stops halfway before the target, so the copy is dragged there in two steps.
    down(where(button));
    seconds(0.15f);
    move((where(button) + to) * 0.5f);
    move(to);
    up(to);
  }
  // Counts the pads and buttons as well, four children with nothing held, so a leftover copy shows
  // as one more.
  int copies() const { return static_cast<int>(at("MainStage/Clothes").childCount()); }

  UnicornDress* dress = nullptr;
};

TEST_F(DressTest, ATapOnAButtonPutsItsItemOnAndTheButtonOffersTheNext) {
  EXPECT_EQ(worn("hat"), "hat-0") << "nothing worn at start";
  EXPECT_EQ(worn("glasses"), "glasses-0");
  ASSERT_EQ(game->unicorn->currentSkin()->name(), "custom-skin");
  const int before = copies();
  tapOn(hatButton());
  EXPECT_EQ(worn("hat"), "hat-1");
  EXPECT_EQ(dress->hatIndex, 1);
  EXPECT_FALSE(dress->noHat);
  EXPECT_EQ(offered(hatButton()), "hat-2");
  EXPECT_EQ(heard(), dress->fitClothe);
  EXPECT_TRUE(hatButton().activeSelf());
  // A frame runs before counting, to give the removal of the copy time to take effect.
  frames(1);
  EXPECT_EQ(copies(), before) << "the copy the finger held is gone";
  const std::string reaction = game->unicorn->currentAnimation(0);
  EXPECT_TRUE(reaction == "awesomed" || reaction == "happy" || reaction == "laugh") << reaction;
  seconds(1.05f);
  EXPECT_EQ(game->unicorn->currentAnimation(0), "idle");

  // Round the hats: 2, 3, 4, then 1 again; never the picture of none.
  const char* next[] = {"hat-3", "hat-4", "hat-1", "hat-2"};
  // Each tap wears the picture on offer and offers the one after it. Starting with hat-1 worn and
  // hat-2 offered, the first tap wears hat-2 and offers hat-3; the fourth wears hat-1 again and
  // offers hat-2, skipping hat-0.
  for (const char* want : next) {
    tapOn(hatButton());
    EXPECT_EQ(offered(hatButton()), want);
  }
  EXPECT_EQ(worn("hat"), "hat-1");
  tapOn(glassesButton());
  EXPECT_EQ(worn("glasses"), "glasses-1");
  EXPECT_EQ(offered(glassesButton()), "glasses-2");
}

TEST_F(DressTest, DropsPutTheItemOnNearItsSpotAndSendItBackElsewhere) {
  struct Case {
    const char* what;
    bool glasses;
    Vec2 offset;  // from the spot on the unicorn
    bool wornAfter;
  };
  // The offsets lie well to either side of the reach: the hat lands about 0.71 from its spot and
  // the glasses about 1.28 from theirs and both are worn, while drops 3 and 2.5 away are refused.
  const Case cases[] = {
      {"a hat on the head", false, {0.5f, 0.5f}, true},
      {"glasses on the eyes", true, {-1.0f, 0.8f}, true},
      {"a hat 3 from the head", false, {3, 0}, false},
      {"glasses 2.5 below the eyes", true, {0, -2.5f}, false},
  };
  for (const Case& c : cases) {
    // Each case starts undressed, with the hint stopped and its hand parked far off, so that a
    // running hint and a hand in its first position must come from this case's own drop.
    dress->init();
    game->stopRoutine("showHandTutorial");
    game->hand->transform().setPosition({5, 5, 0});
    Object& button = c.glasses ? glassesButton() : hatButton();
    const Vec2 spot = c.glasses ? eyes() : head();
    // Read before the drag, because a successful drop changes the offer at once.
    const std::string item = offered(button);
    dragTo(button, spot + c.offset);
    // Compares two truths: the offered item is worn exactly when the case expects it. The next
    // line does the same for the offer, which must stay unchanged after a miss.
    EXPECT_EQ(worn(c.glasses ? "glasses" : "hat") == item, c.wornAfter) << c.what;
    EXPECT_EQ(offered(button) != item, c.wornAfter) << c.what;
    EXPECT_TRUE(button.activeSelf()) << c.what;
    if (!c.wornAfter) {
      EXPECT_EQ(heard(), dress->ReturnSound) << c.what;
      EXPECT_TRUE(game->isRoutineRunning("showHandTutorial")) << c.what << ": the hint starts";
      EXPECT_NEAR(Vec2::distance(where(game->hand->object()), where(*game->handPositions[0])), 0, 1e-3) << c.what;
    }
    seconds(1.1f);
  }
}

TEST_F(DressTest, ACopyThatMovesInTheFirstTenthOfASecondStaysPut) {
  const Vec2 from = where(hatButton());
  down(from);
  // No time has passed since the press, so this move falls inside the 0.1 s wait and the copy must
  // stay on the button's place. After a further 0.12 s the same finger moves it.
  move(from + Vec2{1, 0});
  ASSERT_TRUE(dress->actualItem);
  EXPECT_NEAR(Vec2::distance(where(*dress->actualItem), from), 0, 1e-4);
  EXPECT_FALSE(hatButton().activeSelf()) << "the button hides under its copy";
  EXPECT_EQ(dress->actualItem->getComponent<SpriteRenderer>()->sortingLayer, "OverPhone");
  seconds(0.12f);
  move(from + Vec2{1.5f, 0});
  EXPECT_NEAR(Vec2::distance(where(*dress->actualItem), from + Vec2{1.5f, 0}), 0, 1e-4);
  up(from + Vec2{1.5f, 0});
  EXPECT_FALSE(dress->actualItem);
}

TEST_F(DressTest, TapsOnTheHeadAndEyesTakeItemsOffOrMakeTheUnicornLaugh) {
  tapOn(hatButton());
  tapOn(glassesButton());
  // Lets the reactions to both items end, so the taps below meet an idle unicorn.
  seconds(1.1f);
  tap(head());
  EXPECT_EQ(worn("hat"), "hat-0");
  EXPECT_TRUE(dress->noHat);
  EXPECT_EQ(heard(), dress->removeSound);
  EXPECT_EQ(worn("glasses"), "glasses-1") << "the head is more than 1 from the eyes";
  tap(eyes());
  EXPECT_EQ(worn("glasses"), "glasses-0");
  seconds(1.1f);

  // The laugh needs canLaugh, which has to be set again after the reactions above; without it the
  // next tap would fail for the wrong reason.
  ASSERT_TRUE(dress->canLaugh);
  AudioSource& laugh = *dress->laughAudioSource;
  tap(head());  // nothing on: a laugh
  EXPECT_EQ(game->unicorn->currentAnimation(0), "laugh");
  EXPECT_TRUE(laugh.isPlaying());
  seconds(1.05f);
  EXPECT_EQ(game->unicorn->currentAnimation(0), "idle");

  // Stopped by hand so that silence after the tap on empty space means that no new laugh began.
  laugh.stop();
  const int before = copies();
  tap(Vec2{7, -1});  // empty space
  EXPECT_EQ(copies(), before);
  EXPECT_EQ(game->unicorn->currentAnimation(0), "idle");
  EXPECT_FALSE(laugh.isPlaying());
}

TEST_F(DressTest, ItemSpritesWhoseNamesDoNotCarryTheirIndexAreReportedAtLoad) {
  // A dress-up on its own object, with a hat list whose second entry is misnamed.
  Object* o = world.createObject("Dummy");
  // The object stays inactive while its lists are filled, because activation is what runs the
  // check of the names; it would otherwise see empty lists.
  o->setActive(false);
  auto* d = o->addComponent<UnicornDress>();
  d->spritesHats = dress->spritesHats;
  // One swap puts two entries out of place, 1 and 2, so two lines are expected in the log.
  std::swap(d->spritesHats[1], d->spritesHats[2]);
  d->spritesGlasses = dress->spritesGlasses;
  d->points = dress->points;
  d->buttonPoints = dress->buttonPoints;
  log.lines.clear();
  o->setActive(true);
  o->setActive(false);  // it has no skeleton or touches of its own to start with
  EXPECT_TRUE(log.has("spritesHats entry 1 is 'hat-2'")) << ::testing::PrintToString(log.lines);
  EXPECT_TRUE(log.has("spritesHats entry 2 is 'hat-1'"));
  log.lines.clear();

  // A button showing a picture without an index: one error line, no copy, the button stays.
  auto* sprite = hatButton().getComponent<SpriteRenderer>();
  // The sprite is held by a shared pointer, so the name is changed on a copy; renaming it in place
  // would change it for every other holder too.
  auto misnamed = std::make_shared<Sprite>(*sprite->sprite);
  misnamed->name = "hat";
  sprite->sprite = misnamed;
  const int before = copies();
  down(where(hatButton()));
  EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
  EXPECT_EQ(copies(), before);
  EXPECT_TRUE(hatButton().activeSelf());
  // The press made no copy, so lifting the finger on the button must not put anything on.
  up(where(hatButton()));
  EXPECT_EQ(worn("hat"), "hat-0");
  log.lines.clear();
}

TEST_F(DressTest, LeavingTheMainStageInTheMiddleOfADragBringsTheButtonBack) {
  down(where(glassesButton()));
  seconds(0.15f);
  move(where(glassesButton()) + Vec2{2, 1});
  ASSERT_FALSE(glassesButton().activeSelf());
  // Changing the stage ends the drag while the finger is still down, so the copy must go without
  // waiting for a release. The finger is lifted later, on the other stage, and must not bring the
  // item back into play.
  game->selectStage(RestaurantController::STAGE_SODA);
  frames(1);
  EXPECT_FALSE(dress->actualItem);
  up(Vec2{0, 0});
  game->selectStage(RestaurantController::STAGE_MAIN);
  frames(1);
  EXPECT_TRUE(glassesButton().activeSelf());
  EXPECT_EQ(copies(), 4) << "two pads, two buttons";
}

}  // namespace
}  // namespace vb::test
