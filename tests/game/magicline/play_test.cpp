// The magic line frame by frame: where a line may start and how far it goes,
// short lines, the point limit, the walk back and the kiss, the shapes, the
// hearts and balloons, the hint, and leaving and coming back.
#include <cmath>

#include "engine/input/touch.h"
#include "game/input/touch_handler.h"
#include "tests/game/magicline/fixture.h"

namespace vb::test {
namespace {

TEST_F(LinesTest, ALineStartsOnlyStrictlyInsideTheRectangle) {
  struct Case {
    const char* what;
    Vec2 at;
    bool starts;
  };
  const Case cases[] = {
      {"inside", {0, 0}, true},
      {"just inside the left border", {-8.79f, 0}, true},
      {"on the left border", {-8.8f, 0}, false},
      {"on the top border", {0, 3.4f}, false},
      {"on the top-right corner", {8.8f, 3.4f}, false},
      {"below the rectangle", {0, -4.5f}, false},
      {"right of it", {9.5f, 0}, false},
  };
  // World points straight to the controller's dispatcher: no rounding through screen pixels.
  TouchHandler* handler = game->touchHandler();
  // The cases share one controller, so each relies on the lift at the end of the previous one. The
  // left-border case, for example, expects the woman hidden right after a case that showed her.
  for (const Case& c : cases) {
    handler->dispatch(0, c.at, TouchPhase::Began);
    EXPECT_EQ(game->isDrawing, c.starts) << c.what;
    EXPECT_EQ(shown(game->ballWoman), c.starts) << c.what;
    if (c.starts) {
      EXPECT_EQ(game->pointID, 0) << c.what;
      EXPECT_NEAR(positionOf(game->ballWoman).x, c.at.x, 1e-4f) << c.what;
      EXPECT_NEAR(positionOf(game->ballMan).x, c.at.x, 1e-4f) << c.what;
      EXPECT_TRUE(game->audioSourceMagicLine->object().activeSelf()) << c.what << ": the magic sound plays";
      EXPECT_FALSE(game->tuto->object().activeSelf()) << c.what << ": the hint goes";
      ASSERT_TRUE(game->actualLine) << c.what;
      EXPECT_EQ(game->actualLine->sortingLayer, "Default");
      EXPECT_EQ(game->actualLine->sortingOrder, 6);
      EXPECT_FLOAT_EQ(game->actualLine->startWidth, 0.2f);
      EXPECT_EQ(game->actualLine->object().compareTag("PaintLine"), true);
    }
    // The lift must also give the finger back: pointID returns to -1, which lets the next case
    // begin with finger 0 again.
    handler->dispatch(0, c.at, TouchPhase::Ended);  // no moves: a discarded attempt
    EXPECT_FALSE(game->isDrawing) << c.what;
    EXPECT_EQ(game->pointID, -1) << c.what;
  }
}

// Each axis is held separately, so {20, 0} becomes {8.8, 0} with its y untouched, and {15, 15}
// lands on the corner {8.8, 3.4}. The border refuses a start but not a continuation.
TEST_F(LinesTest, MovesBeyondTheRectangleAreHeldOnItsBorder) {
  struct Case {
    const char* what;
    Vec2 finger, point;
  };
  const Case cases[] = {
      {"inside", {1, 1}, {1, 1}},
      {"past the right", {20, 0}, {8.8f, 0}},
      {"past the left", {-20, 1}, {-8.8f, 1}},
      {"past the top", {1, 9}, {1, 3.4f}},
      {"past the bottom", {2, -9}, {2, -4.2f}},
      {"past a corner", {15, 15}, {8.8f, 3.4f}},
  };
  // One touch, never lifted, serves all the cases, so the line keeps growing from one to the next
  // and only its last point is compared.
  down({0, 0});
  for (const Case& c : cases) {
    move(c.finger);
    ASSERT_FALSE(game->pointsList.empty());
    EXPECT_NEAR(game->pointsList.back().x, c.point.x, 1e-4f) << c.what;
    EXPECT_NEAR(game->pointsList.back().y, c.point.y, 1e-4f) << c.what;
    EXPECT_NEAR(positionOf(game->ballMan).x, c.point.x, 1e-4f) << c.what << ": the man rides the fingertip";
    // The drawn line must have one vertex per stored point, or the picture and the list that the
    // walk consumes would drift apart.
    EXPECT_EQ(game->actualLine->positionCount(), static_cast<int>(game->pointsList.size())) << c.what;
  }
}

// The two attempts sit on either side of the threshold: four points vanish without a trace, five
// start the walk. Running them in one world also shows that a discarded line doesn't block the
// next.
TEST_F(LinesTest, ALineOfFourPointsOrFewerIsDiscarded) {
  line({-2, 0}, 4);
  EXPECT_FALSE(game->actualLine);
  EXPECT_FALSE(game->isDrawing);
  EXPECT_FALSE(game->isRunAnimation);
  EXPECT_FALSE(shown(game->ballWoman));
  EXPECT_FALSE(shown(game->ballMan));
  EXPECT_FALSE(game->audioSourceMagicLine->object().activeSelf());
  EXPECT_FALSE(game->particleSystemDrawLine->object().activeSelf());
  EXPECT_EQ(game->pointID, -1);
  // This routine is the timer that brings the hint back. A discarded attempt must not start it,
  // while the five-point line below does.
  EXPECT_FALSE(game->isRoutineRunning("activeTuto"));

  line({-2, 0}, 5);
  EXPECT_TRUE(game->isRunAnimation) << "five points walk";
  EXPECT_TRUE(game->isRoutineRunning("activeTuto"));
  EXPECT_TRUE(game->particleSystemMove->object().activeInHierarchy());
  EXPECT_FALSE(game->audioSourceMagicLine->object().activeSelf());
}

TEST_F(LinesTest, TheManWalksBackSwallowingTheLineAndTheyKiss) {
  // Taken before drawing, because the ending picks another shape and the test compares the two.
  const int lastShape = game->lastShape;
  const Vec2 start{-3, -1};
  const Vec2 end = draw(start, 12);
  // A copy, since the walk removes points from the controller's list while the test still needs
  // the original positions.
  const std::vector<Vec3> drawn = game->pointsList;
  ASSERT_EQ(drawn.size(), 12u);
  up(end);
  ASSERT_TRUE(game->isRunAnimation);
  const Vec2 woman = positionOf(game->ballWoman);
  EXPECT_NEAR(woman.x, start.x, 1e-4f) << "the woman stays where the line began";

  std::size_t left = drawn.size();
  Vec2 man = positionOf(game->ballMan);
  // Steps one frame at a time until the line object goes, so the speed, the shrinking and the
  // depth are checked at every step and not just at the end.
  while (game->actualLine) {
    frames(1);
    const Vec2 now = positionOf(game->ballMan);
    // A frame may cover at most speed times frame length, plus a small rounding allowance. Jumping
    // from point to point would break this.
    EXPECT_LE(Vec2::distance(man, now), game->speed * kFrame + 1e-4f) << "no faster than his speed";
    man = now;
    EXPECT_LE(game->pointsList.size(), left) << "the line only shrinks";
    left = game->pointsList.size();
    if (game->actualLine) {
      EXPECT_EQ(game->actualLine->positionCount(), static_cast<int>(left));
    }
    EXPECT_EQ(game->ballMan->transform().position().z, -4);
    // Keeps a walk that never finishes from hanging the whole test run.
    ASSERT_LT(game->world().time().time, 30) << "the walk never ends";
  }
  // The line went when he reached its second point: he stops one point short of her.
  ASSERT_EQ(game->pointsList.size(), 1u);
  // Of the twelve points, only the first is left in the list, and he stands on the second, index
  // 1.
  EXPECT_NEAR(man.x, drawn[1].x, 1e-4f);
  EXPECT_NEAR(man.y, drawn[1].y, 1e-4f);
  EXPECT_FALSE(game->particleSystemMove->object().activeInHierarchy());
  EXPECT_TRUE(game->particleSystemWin->isPlaying());
  ParticleSystem* kiss = game->particleSystemExplosion.get();
  EXPECT_TRUE(kiss->isPlaying()) << "the kiss's burst really plays";
  EXPECT_NEAR(kiss->transform().position().x, woman.x, 1e-4f);
  EXPECT_EQ(game->audioSource->clip, game->audioClipKiss);
  frames(3);
  EXPECT_EQ(game->pointsList.size(), 1u) << "and stays there";
  EXPECT_NEAR(positionOf(game->ballMan).x, man.x, 1e-4f);

  // About a second after the kiss the ending enters its second stage: the cheer replaces the kiss
  // sound, both characters hide and the shape changes, yet the walk flag stays set for another
  // second and keeps touches out.
  seconds(1.05f);
  EXPECT_EQ(game->audioSource->clip, game->audioClipYay);
  EXPECT_FALSE(shown(game->ballWoman));
  EXPECT_FALSE(shown(game->ballMan));
  EXPECT_NE(game->lastShape, lastShape) << "a new shape";
  EXPECT_EQ(game->MainShape->sprite, game->shapes[static_cast<std::size_t>(game->lastShape)]);
  EXPECT_TRUE(game->isRunAnimation);
  down({0, 0});
  EXPECT_FALSE(game->isDrawing) << "no new line during the ending";
  up({0, 0});
  seconds(1);
  EXPECT_FALSE(game->isRunAnimation);
  EXPECT_EQ(game->pointID, -1);
  untilIdle();
  line({1, 1}, 6);
  EXPECT_TRUE(game->isRunAnimation) << "the next line";
  EXPECT_FALSE(log.has("LineRenderer")) << ::testing::PrintToString(log.lines);
}

// Sixty points make the walk long enough for both to be still dancing after 0.75 s.
TEST_F(LinesTest, TheCharactersDanceWhileHeWalksAndEachEndsTheOthersDance) {
  line({-4, 0}, 60);
  seconds(0.75f);
  // The order matters: a name's index here is also the index of its voice clip, so "motivated" at
  // 1 must go with audioClipsBallMan[1].
  const std::vector<std::string> menMoves{"happy", "motivated", "awesomed"}, womenMoves{"happy", "sleep", "awesomed"};
  auto index = [](const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  };
  const int man = index(menMoves, game->ballMan->currentAnimation(0));
  const int woman = index(womenMoves, game->ballWoman->currentAnimation(0));
  // Stops on -1, the answer for an unknown animation, before the cast below would turn it into a
  // huge index.
  ASSERT_GE(man, 0) << game->ballMan->currentAnimation(0);
  ASSERT_GE(woman, 0) << game->ballWoman->currentAnimation(0);
  EXPECT_EQ(game->audioSourceMan->clip, game->audioClipsBallMan[static_cast<std::size_t>(man)]) << "his voice";
  EXPECT_EQ(game->audioSourceWoman->clip, game->audioClipsBallWoman[static_cast<std::size_t>(woman)]) << "hers";

  // Her dance loops and so can't end by itself. If she is idle once his single "happy" has run
  // out, his ending caused it. The second half swaps the roles.
  game->ballWoman->setAnimation(0, "sleep", true);
  game->ballMan->setAnimation(0, "happy", false);
  seconds(game->ballMan->animationDuration("happy") + 0.05f);
  EXPECT_EQ(game->ballWoman->currentAnimation(0), "idle") << "the end of his dance ends hers";
  game->ballMan->setAnimation(0, "sleep", true);
  game->ballWoman->setAnimation(0, "happy", false);
  seconds(game->ballWoman->animationDuration("happy") + 0.05f);
  EXPECT_EQ(game->ballMan->currentAnimation(0), "idle") << "and the end of hers his";
}

TEST_F(LinesTest, ALineOfFiveHundredPointsEndsByItselfAndItsLiftIsIgnored) {
  down({-8, -4});
  // The x climbs to -8 + 0.03 * 499 = 6.97 and the y alternates between -3 and -4, so no point is
  // held on the border. Each move gets its own frame so that it is handled separately.
  for (int i = 1; i <= 499; ++i) {
    // A zig-zag that stays inside: 500 points in all (the first move included).
    input->injectMove(0, pixels(Vec2{-8 + 0.03f * static_cast<float>(i), -4 + static_cast<float>(i % 2)}));
    frames(1);
    ASSERT_TRUE(game->isDrawing) << "still drawing after " << i << " points";
  }
  // One move too many: the line ends and the walk begins while the finger is still down.
  move({7, 0});
  EXPECT_TRUE(game->isLimit);
  EXPECT_FALSE(game->isDrawing);
  EXPECT_TRUE(game->isRunAnimation);
  EXPECT_LE(game->pointsList.size(), 500u);
  move({7, 2});  // later moves draw nothing
  EXPECT_LT(game->pointsList.size(), 500u);
  up({7, 2});
  // An ordinary lift after a long enough line starts this routine, but here the line had already
  // ended without it.
  EXPECT_FALSE(game->isRoutineRunning("activeTuto")) << "the lift of that finger starts no hint";
}

TEST_F(LinesTest, TheNextShapeAlwaysDiffersAndFewShapesDoNotHang) {
  for (int i = 0; i < 100; ++i) {
    const int before = game->lastShape;
    game->randomShape();
    ASSERT_NE(game->lastShape, before);
  }
  // A copy of the full list, because the controller's own list is cut down to one shape and then
  // to none.
  const auto all = game->shapes;
  game->shapes.assign(all.begin(), all.begin() + 1);
  // The first call may come from any earlier index; the second starts from 0 with nothing else to
  // choose. A picker that retried until it found a different shape would never return.
  game->randomShape();
  game->randomShape();
  EXPECT_EQ(game->lastShape, 0) << "one shape: shown again";
  EXPECT_EQ(game->MainShape->sprite, all[0]);
  game->shapes.clear();
  game->randomShape();  // none: returns
  EXPECT_EQ(game->MainShape->sprite, all[0]);
}

// The limit is compared once, before a batch, and not for each item: 47 living hearts still allow
// all 12 more, while 48 allow none. Balloons do the same at 23 and 24, with batches of 8.
TEST_F(LinesTest, HeartsAndBalloonsRiseUnlessTooManyAreAlready) {
  struct Case {
    const char* what;
    const char* routine;
    int alive;
    int made;
  };
  const Case cases[] = {
      {"hearts", "dropHearts", 0, 12},
      {"hearts with 47 alive", "dropHearts", 47, 12},
      {"hearts with 48 alive", "dropHearts", 48, 0},
      {"balloons", "dropBalloons", 0, 8},
      {"balloons with 23 alive", "dropBalloons", 23, 8},
      {"balloons with 24 alive", "dropBalloons", 24, 0},
  };
  const Vec2 from = game->parentDestructible->transform().position().xy();
  for (const Case& c : cases) {
    for (const auto& child : game->parentDestructible->children()) child->destroy();
    // The frame lets the destroyed children go before the counters are set, since hearts that
    // leave also lower their count.
    frames(1);
    Heart::quantity = std::string(c.routine) == "dropHearts" ? c.alive : 0;
    Balloon::quantity = std::string(c.routine) == "dropBalloons" ? c.alive : 0;
    // Set by hand because the routine is started directly; the test then watches the routine clear
    // it.
    game->isRunSecondAnimation = true;
    game->startRoutine(c.routine);
    // Each new one is checked in the frame it appears: it starts within 1.5 of the holder's x.
    int seen = 0;
    // Stops in the very frame the last one appears, so the one-second wait below is measured from
    // there. The 150 frames bound a batch that never completes.
    for (int f = 0; f < 150 && dropped() < c.made; ++f) {
      frames(1);
      for (; seen < dropped(); ++seen) {
        Object& child = *game->parentDestructible->child(static_cast<std::size_t>(seen));
        // The extra 0.02 allows for movement within the frame in which it appeared.
        EXPECT_LE(std::fabs(child.transform().position().x - from.x), 1.5f + 0.02f) << c.what;
        if (auto* heart = child.getComponent<Heart>()) {
          EXPECT_FLOAT_EQ(heart->limitY, 5);
          const float s = child.transform().localScale().x;
          EXPECT_TRUE(s >= 0.5f - 1e-4f && s <= 1.4f + 1e-4f) << c.what << ": scale " << s;
        }
        if (auto* balloon = child.getComponent<Balloon>()) {
          EXPECT_FLOAT_EQ(balloon->limitY, 5);
          EXPECT_FLOAT_EQ(child.transform().localScale().x, 1) << c.what << ": balloons keep their size";
        }
      }
    }
    if (c.made == 0) seconds(0.9f);
    EXPECT_EQ(dropped(), c.made) << c.what;
    EXPECT_TRUE(game->isRunSecondAnimation) << c.what << ": new lines wait a second after the last";
    // With nothing made, 0.9 + 0.2 s passes the one-second wait; otherwise 1.05 s after the last
    // item does.
    seconds(c.made == 0 ? 0.2f : 1.05f);
    EXPECT_FALSE(game->isRunSecondAnimation) << c.what;
    EXPECT_EQ(dropped(), c.made) << c.what << ": and no more";
  }
}

TEST_F(LinesTest, BurstingAHeartOrABalloonPlaysItsSound) {
  AudioSource* second = game->audioSourceSecond.get();
  game->startRoutine("dropHearts");
  seconds(0.3f);
  ASSERT_GT(dropped(), 0);
  EXPECT_EQ(second->clip, game->audioClipHeartGenerate);
  game->parentDestructible->child(0)->getComponent<Heart>()->burst();
  EXPECT_EQ(second->clip, game->audioClipHeartBurst);

  // Ends the heart routine so that it can't put its own sound on the shared source during the
  // balloon half.
  game->stopAllRoutines();
  game->startRoutine("dropBalloons");
  seconds(0.5f);
  Balloon* balloon = nullptr;
  // Hearts from the first half may still be among the children. They have no Balloon component, so
  // the search moves on past them.
  for (const auto& child : game->parentDestructible->children())
    if (!balloon && !child->destroyRequested()) balloon = child->getComponent<Balloon>();
  ASSERT_TRUE(balloon);
  // Read before the burst, to compare with where the particles play afterwards.
  const Vec2 at = balloon->transform().position().xy();
  balloon->burst();
  EXPECT_EQ(second->clip, game->audioClipBalloonBurst);
  EXPECT_TRUE(game->particleSystemBalloonBurst->isPlaying());
  EXPECT_NEAR(game->particleSystemBalloonBurst->transform().position().x, at.x, 1e-4f);
}

TEST_F(LinesTest, TheHintComesBackFiveSecondsAfterALine) {
  EXPECT_TRUE(game->tuto->object().activeSelf());
  EXPECT_EQ(game->tuto->currentAnimation(0), "swipe");
  line({-3, 0}, 8);
  EXPECT_FALSE(game->tuto->object().activeSelf());
  // Checks at 4.9 s and again at 5.1 s, just either side of the five seconds.
  seconds(4.9f);
  EXPECT_FALSE(game->tuto->object().activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(game->tuto->object().activeSelf());
  EXPECT_EQ(game->tuto->currentAnimation(0), "swipe");
}

TEST_F(LinesTest, LeavingRemovesWhatItMadeAndComingBackStartsClean) {
  EXPECT_FALSE(screen->phoneCase->activeSelf());
  game->startRoutine("dropHearts");
  seconds(0.5f);
  ASSERT_GT(Heart::quantity, 0);
  // No lift follows before leaving, so the exit itself has to clear the line and both characters.
  draw({-2, 0}, 6);  // drawing when the child leaves
  leave();
  frames(1);
  EXPECT_EQ(Heart::quantity, 0) << "the hearts removed with their holder leave the count";
  EXPECT_EQ(dropped(), 0);
  EXPECT_FALSE(game->actualLine);
  EXPECT_FALSE(shown(game->ballWoman));
  EXPECT_FALSE(shown(game->ballMan));
  EXPECT_FALSE(game->isRoutineRunning("dropHearts"));
  EXPECT_TRUE(screen->phoneCase->activeSelf());
  // The finger lifts only after the game was left; the next visit must still begin with no finger
  // held.
  up({0, 0});

  enter();
  frames(1);
  EXPECT_FALSE(screen->phoneCase->activeSelf());
  EXPECT_TRUE(game->tuto->object().activeSelf());
  EXPECT_EQ(game->pointID, -1);
  game->startRoutine("dropHearts");
  seconds(2);
  // Exactly 12 also proves that the count restarted from zero, as leftovers from the first visit
  // would add to it.
  EXPECT_EQ(Heart::quantity, 12) << "hearts rise again on the next visit";
  line({-2, 0}, 6);
  EXPECT_TRUE(game->isRunAnimation) << "a new line walks";
}

}  // namespace
}  // namespace vb::test
