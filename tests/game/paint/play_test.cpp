// Painting frame by frame: where a stroke is drawn and in what order, taps and
// one-point strokes, one finger at a time, sliding onto the page, picking a
// crayon, the eraser, the pages, and leaving and coming back.
#include "engine/tween/tween.h"
#include "game/helpers/animate_game_object.h"
#include "tests/game/paint/fixture.h"

namespace vb::test {
namespace {

// Six moves give six points, the last at index 5 where the stroke ends: the touch going down adds
// no point of its own. After the lift pointID is back at -1, meaning that no finger is painting.
TEST_F(PaintTest, AStrokeOnThePageIsAThickLineJustBehindThePage) {
  stroke(kOnPage, {1, -1}, 6);
  ASSERT_EQ(lines().size(), 1u);
  LineRenderer* line = lines()[0];
  EXPECT_EQ(line->object().name(), "line");
  EXPECT_EQ(line->object().parent(), &game->object());
  EXPECT_EQ(line->sortingLayer, "Background");
  EXPECT_EQ(line->sortingOrder, pageOrder() - 1);
  EXPECT_FLOAT_EQ(line->startWidth, 0.65f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.65f);
  EXPECT_EQ(line->startColor, game->paintColor);
  EXPECT_EQ(line->numCornerVertices, 10);
  EXPECT_EQ(line->numCapVertices, 10);
  EXPECT_TRUE(line->useWorldSpace);
  ASSERT_EQ(line->positionCount(), 6) << "one point per moved report";
  EXPECT_NEAR(line->getPosition(5).x, 1, 1e-3f);
  EXPECT_EQ(line->getPosition(5).z, 0);
  EXPECT_EQ(game->pointID, -1);
  EXPECT_TRUE(game->isActive) << "stays set after the stroke";
}

TEST_F(PaintTest, TheStrokeFollowsTheFingerWithSparklesAndTheArrowsHold) {
  AnimateGameObject* arrow = game->arrows[0].get();
  // The arrow is used through this pointer below, so a missing one has to end the test here.
  ASSERT_TRUE(arrow);
  down(kOnPage);
  EXPECT_TRUE(sparklesShown());
  EXPECT_FALSE(arrow->tweener.isPlaying()) << "the arrows' idle motion pauses while painting";
  move({0, 0});
  // Only x and y follow the finger. The depth must stay at -1 although the touch gives no depth.
  Vec3 at = game->magicParticles->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_EQ(at.z, -1) << "the sparkles keep their own depth";
  up({0, 0});
  EXPECT_FALSE(sparklesShown());
  EXPECT_TRUE(arrow->tweener.isPlaying());
}

// The drawing order is taken from whatever the touch began on, one below it, and not from the
// page.
TEST_F(PaintTest, StrokesStartedOnACrayonOrAButtonGoBehindThemWithoutSparkles) {
  struct Case {
    const char* what;
    Vec2 start;
    int order;
  };
  const Case cases[] = {
      {"a crayon", crayonPoint(1), crayon(1).getComponent<SpriteRenderer>()->sortingOrder - 1},
      {"a button", pointOf("Eraser"), at("Eraser").getComponent<SpriteRenderer>()->sortingOrder - 1},
  };
  for (const Case& c : cases) {
    // Removes the line of the case before, so that each case can expect exactly one.
    game->nextImage();  // a clean page
    frames(1);
    down(c.start);
    EXPECT_FALSE(sparklesShown()) << c.what;
    // Two moves, since a line with a single point would be removed at the lift.
    move(c.start + Vec2{0, -0.2f});
    move(c.start + Vec2{0, -0.4f});
    ASSERT_EQ(lines().size(), 1u) << c.what;
    EXPECT_EQ(lines()[0]->sortingOrder, c.order) << c.what;
    up(c.start + Vec2{0, -0.4f});
  }
}

// The touch going down creates the line and the moves fill it. A lift removes a line that has just
// one point but leaves one with none, so the count stays at 1 after the second stroke.
TEST_F(PaintTest, ATapLeavesAnEmptyLineAndAOnePointStrokeNothing) {
  tap(kOnPage);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]->positionCount(), 0) << "nothing drawn";
  down({0, 0});
  move({0.5f, 0});
  up({0.5f, 0});
  EXPECT_EQ(lines().size(), 1u) << "the one-point line is gone";
}

// The finger that starts a stroke owns it through pointID until it lifts. Finger 0 makes two
// moves, so the line has two points, and finger 1's moves add nothing.
TEST_F(PaintTest, OneFingerPaintsAtATime) {
  down(kOnPage, 0);
  down({2, 2}, 1);
  move({-1, 1}, 0);
  move({3, 2}, 1);
  move({0, 1}, 0);
  up({3, 2}, 1);  // the second finger's lift ends nothing
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(game->pointID, 0);
  up({0, 1}, 0);
  EXPECT_EQ(lines()[0]->positionCount(), 2);
  EXPECT_NEAR(lines()[0]->getPosition(1).x, 0, 1e-3f);
  // A finger already down when the painter lifts does not take over.
  down(kOnPage, 0);
  // Finger 1 comes down second and stays down after finger 0 lifts. Its later moves must start no
  // stroke, so the second line is the empty one left by finger 0.
  down({2, 2}, 1);
  up(kOnPage, 0);
  move({2.5f, 2}, 1);
  move({3, 2}, 1);
  up({3, 2}, 1);
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1]->positionCount(), 0);
}

TEST_F(PaintTest, AFingerSlidingOntoThePageStartsPaintingWhereItArrives) {
  down(kNowhere);
  EXPECT_FALSE(game->isActive);
  EXPECT_TRUE(lines().empty());
  // The point of arrival counts as the first point of the line, unlike a touch that goes down on
  // the page. With one more move that makes two points, the first at x -5.
  move(Vec2{-5, 4});  // onto the page
  EXPECT_TRUE(sparklesShown());
  move(Vec2{-4, 4});
  up(Vec2{-4, 4});
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]->sortingOrder, pageOrder() - 1);
  ASSERT_EQ(lines()[0]->positionCount(), 2);
  EXPECT_NEAR(lines()[0]->getPosition(0).x, -5, 1e-3f);

  // Sliding onto a crayon or a button starts nothing.
  for (Vec2 onto : {crayonPoint(0), pointOf("ArrowNext")}) {
    // The page is the only thing a sliding finger can start on; crayons and buttons need the touch
    // to begin on them.
    down(kNowhere);
    move(onto);
    move(onto + Vec2{0.1f, 0});
    up(onto);
    EXPECT_EQ(lines().size(), 1u);
  }
}

TEST_F(PaintTest, ACrayonIsChosenWhenATouchThatBeganOnItEndsAnywhere) {
  const Color before = game->paintColor;
  const int id = game->colorIdOf(crayon(2));
  ASSERT_GE(id, 0);
  // The two colours must differ, or the "not yet" check below would pass whatever the code did.
  ASSERT_NE(game->colors[static_cast<std::size_t>(id)], before);
  down(crayonPoint(2));
  // This point lies on the page, away from the crayon. The choice depends on where the touch began
  // and is made at the lift.
  move({3, 0});
  EXPECT_EQ(game->paintColor, before) << "not yet";
  up({3, 0});
  EXPECT_EQ(game->paintColor, game->colors[static_cast<std::size_t>(id)]);
  EXPECT_EQ(game->actualColorID, id);
  EXPECT_EQ(game->actualColor.get(), &crayon(2));
  EXPECT_EQ(game->audioSource->clip, game->changeColorSound);
  // Time for the chosen crayon to grow to 1.2; its depth scale and the other two crayons stay at
  // 1.
  seconds(0.15f);
  EXPECT_NEAR(crayon(2).transform().localScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(crayon(2).transform().localScale().z, 1, 1e-3f);
  for (int other : {0, 1}) EXPECT_EQ(crayon(other).transform().localScale(), Vec3(1, 1, 1));

  stroke(kOnPage, {1, 1});
  EXPECT_EQ(lines().back()->startColor, game->colors[static_cast<std::size_t>(id)]);
}

TEST_F(PaintTest, TheEraserRemovesOnlyThePaintedLinesAfterAStrokeBegan) {
  // Counted before any painting. Getting the same number after the reset shows that the lines went
  // and nothing else did.
  const std::size_t parts = game->object().childCount();
  stroke(kOnPage, {1, 1});
  stroke({-3, -2}, {2, -2});
  ASSERT_EQ(lines().size(), 2u);
  game->reset();
  // Removal is carried out at the end of a frame, so the child count is right only after one has
  // passed.
  frames(1);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(game->object().childCount(), parts) << "pages, crayons and buttons stay";
  EXPECT_FALSE(game->isActive);

  stroke(kOnPage, {1, 1});
  // The stroke left isActive set, but a touch that hits nothing clears it, and the reset that
  // follows then leaves the line in place.
  tap(kNowhere);  // a touch that finds nothing
  game->reset();
  frames(1);
  EXPECT_EQ(lines().size(), 1u) << "does nothing after a touch that hit nothing";

  // Works even after the miss, because the press itself begins on something. No line may remain,
  // not even one begun by this tap.
  tap(pointOf("Eraser"));  // the button: its own touch begins on it
  frames(1);
  EXPECT_TRUE(lines().empty());
}

TEST_F(PaintTest, PageButtonsWrapAndEveryChangeOfPageClearsIt) {
  const int pages = static_cast<int>(game->paintCanvas.size());
  ASSERT_EQ(pages, 4);
  // Gives -1 unless exactly one page is visible, so each comparison below also proves that the
  // other pages are hidden.
  auto shown = [&] {
    int n = 0, which = -1;
    for (int i = 0; i < pages; ++i)
      if (game->paintCanvas[static_cast<std::size_t>(i)]->activeSelf()) ++n, which = i;
    return n == 1 ? which : -1;
  };
  EXPECT_EQ(shown(), game->nextImageID);
  // Sets the last page, index 3, and lets play() show it, so that the very next step forward has
  // to wrap to 0.
  game->nextImageID = pages - 1;
  game->play();
  stroke(kOnPage, {1, 1});
  game->nextImage();
  frames(1);
  EXPECT_EQ(shown(), 0) << "after the last page comes the first";
  EXPECT_TRUE(lines().empty());
  stroke(kOnPage, {1, 1});
  game->previousImage();
  frames(1);
  EXPECT_EQ(shown(), pages - 1) << "before the first comes the last";
  EXPECT_TRUE(lines().empty());

  // The same two wraps again, from 3 to 0 and back to 3, this time through touches on the buttons.
  tap(pointOf("PictureNext"));
  frames(1);
  EXPECT_EQ(shown(), 0);
  tap(pointOf("PicturePrev"));
  frames(1);
  EXPECT_EQ(shown(), pages - 1);
}

TEST_F(PaintTest, LeavingClearsThePageAndComingBackStartsClean) {
  GameUI* ui = screen;
  EXPECT_FALSE(ui->phoneCase->activeSelf()) << "no phone frame while painting";
  stroke(kOnPage, {1, 1});
  down({-3, -2});  // leaves in the middle of a stroke
  move({-2, -2});
  // Finger 0 still owns the stroke at this moment, so leaving has to end it as well as clear the
  // lines and sparkles.
  leave();
  frames(1);
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(sparklesShown());
  EXPECT_TRUE(ui->phoneCase->activeSelf());
  EXPECT_FALSE(game->object().activeSelf());
  // The lift arrives while the minigame is inactive, so the controller cannot count on seeing the
  // end of every touch.
  up({-2, -2});

  enter();
  frames(1);
  // A finger number left over from the cut-off stroke would look like a painter still at work, and
  // new touches would be held off.
  EXPECT_EQ(game->pointID, -1);
  EXPECT_FALSE(ui->phoneCase->activeSelf());
  stroke(kOnPage, {1, 1});
  EXPECT_EQ(lines().size(), 1u) << "painting works again";
}

}  // namespace
}  // namespace vb::test
