// The eater ball on its own scene, frame by frame: feeding until the burst and
// the re-form, holding and letting go elsewhere, the drag area's edges.
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"
#include "tests/game/eaterball/fixture.h"

namespace vb::test {
namespace {

// World y of `endpos` before any food. Each of the first four foods in a round adds 0.15, so after
// the fourth it stands at 1.804 + 0.6 = 2.404.
constexpr float kEndposStart = 1.804f;

// Returns a new vector, but its pointers still refer to the game's own renderers, so a colour read
// through it is the current one.
std::vector<SpriteRenderer*> fragments(GameControllerEaterBall& game) { return game.jellyParticlesSprteRenderer; }

// The checks follow one timeline counted from the release of the fifth food: grown by 1.9 s,
// bursting at 2.0 s, fragments out at 2.7 s, re-formed at 4.0 s. Changing one wait shifts all the
// later ones.
TEST_F(EaterTest, FiveFoodsGrowTheJellyThenItBurstsAndReformsSmall) {
  const float start = jellyScale();
  ASSERT_EQ(game->topOfFood, 5);
  ASSERT_FALSE(fragments(*game).empty());
  for (int i = 1; i <= 4; ++i) {
    feed();
    EXPECT_EQ(game->foodEaten, i);
    EXPECT_NEAR(endposY(), kEndposStart + 0.15f * static_cast<float>(i), 1e-4);
    EXPECT_EQ(jellyAnimation(), "eating");
    seconds(0.25f);
    EXPECT_EQ(foodsShown(), 0) << "the eaten food is gone";
    seconds(1.7f);
    EXPECT_NEAR(jellyScale(), start + 0.1f * static_cast<float>(i), 1e-4) << "food " << i;
    EXPECT_EQ(jellyAnimation(), "idle");
    EXPECT_EQ(foodsShown(), 1) << "the next food pops up";
    // Lets the new food finish popping up, because the next feed() reads its position to know
    // where to put the finger down.
    seconds(0.25f);
  }

  feed();  // the fifth fills the jelly
  // The count goes back to 0 as soon as the fifth food is fed, well before the burst. It is
  // `canShowNewFood` that marks the jelly as full until it has re-formed.
  EXPECT_EQ(game->foodEaten, 0);
  EXPECT_FALSE(game->canShowNewFood);
  EXPECT_NEAR(endposY(), kEndposStart + 0.6f, 1e-4) << "the last food does not raise the mouth point";
  seconds(1.9f);
  EXPECT_NEAR(jellyScale(), start + 0.5f, 1e-4);
  EXPECT_EQ(foodsShown(), 0) << "no new food while the jelly is full";
  seconds(0.1f);
  EXPECT_EQ(jellyAnimation(), "explosion");
  // Called directly because no food is on show for a finger to land on; the hold has to be refused
  // by the game's state alone.
  game->itemTouched();  // nothing to take while it bursts
  EXPECT_FALSE(game->isTouchingFood);

  seconds(0.7f);  // the fragments are out
  EXPECT_NEAR(game->jellyParticles->transform().localScale().x, 1, 1e-4);
  for (SpriteRenderer* f : fragments(*game)) EXPECT_NEAR(f->color.a, 1, 1e-3);

  seconds(1.3f);  // re-formed
  EXPECT_NEAR(jellyScale(), 0.5f, 1e-4) << "re-forms at half size, not at its starting scale";
  EXPECT_EQ(jellyAnimation(), "idle");
  for (SpriteRenderer* f : fragments(*game)) EXPECT_NEAR(f->color.a, 0, 1e-3);
  EXPECT_EQ(game->jellyParticles->transform().localScale().x, 0);
  EXPECT_NEAR(endposY(), kEndposStart, 1e-5);
  EXPECT_TRUE(game->canShowNewFood);
  EXPECT_EQ(foodsShown(), 1);

  // Growth adds 0.1 to the current scale: one food after re-forming gives 0.5 + 0.1 = 0.6, not the
  // 1.1 of a first round.
  seconds(0.3f);
  feed();  // the next round grows from there
  seconds(2);
  EXPECT_NEAR(jellyScale(), 0.6f, 1e-4);
  EXPECT_NEAR(endposY(), kEndposStart + 0.15f, 1e-4);

  game->Restart();  // only a fresh start restores the starting scale
  EXPECT_NEAR(jellyScale(), start, 1e-5);
  EXPECT_EQ(game->foodEaten, 0);
  EXPECT_NEAR(endposY(), kEndposStart, 1e-5);
}

TEST_F(EaterTest, HeldFoodOpensTheMouthAndFoodLetGoElsewhereGlidesBack) {
  const Vec2 appeared = foodPosition();
  down(appeared);
  EXPECT_TRUE(game->isTouchingFood);
  EXPECT_EQ(jellyAnimation(), "open-mouth");
  EXPECT_EQ(game->secondAudio->clip, game->happy);
  EXPECT_EQ(game->eyeConstraint->target.get(), &food()) << "the eyes follow the food";
  seconds(0.25f);
  EXPECT_NEAR(foodScale().x, startScale().x + 0.2f, 1e-4);
  EXPECT_NEAR(foodScale().y, startScale().y + 0.2f, 1e-4);

  const Vec2 elsewhere{-3, -1};
  move(elsewhere);
  EXPECT_NEAR(foodPosition().x, elsewhere.x, 1e-4);
  EXPECT_NEAR(foodPosition().y, elsewhere.y, 1e-4);
  // The wait is taken from the clip's own length, so a longer or shorter happy sound does not
  // break the change to breathing.
  seconds(game->happy->length() + 0.5f);
  EXPECT_EQ(game->secondAudio->clip, game->breathing);
  EXPECT_EQ(jellyAnimation(), "open-mouth");
  seconds(2.05f);
  EXPECT_EQ(jellyAnimation(), "open-mouth-2");

  up(elsewhere);
  EXPECT_FALSE(game->isTouchingFood);
  EXPECT_EQ(jellyAnimation(), "idle");
  EXPECT_FALSE(game->eyeConstraint->target);
  // With no food held the target is empty, and a fixed point is left in its place.
  EXPECT_EQ(game->eyeConstraint->targetPosition, (Vec3{0, 2, 0}));
  seconds(0.25f);
  EXPECT_NEAR(foodPosition().x, appeared.x, 1e-4);
  EXPECT_NEAR(foodPosition().y, appeared.y, 1e-4);
  EXPECT_NEAR(foodScale().x, startScale().x, 1e-4);
  EXPECT_EQ(game->foodEaten, 0);
  EXPECT_EQ(foodsShown(), 1);
  EXPECT_NEAR(jellyScale(), 1, 1e-5);
}

TEST_F(EaterTest, DraggedFoodStopsHalfItsSpriteInsideTheDragArea) {
  // The food is placed by its centre, so the centre has to stay half a sprite away from each edge.
  // With a half size of zero the cases would only test the bare edges.
  const Vec2 half = game->foodSizes[static_cast<std::size_t>(game->foodIndexActive)] * 0.5f;
  ASSERT_GT(half.x, 0);
  const Vec2 a = game->vertexA->transform().position().xy();  // top left
  const Vec2 b = game->vertexB->transform().position().xy();  // bottom right
  struct Case {
    const char* what;
    Vec2 finger;
    Vec2 food;
  };
  // Each axis is limited on its own: past the right edge x stops at b.x - half.x while y stays at
  // the finger's 0.5. Only the corner case limits both.
  const Case cases[] = {
      {"inside", {2, -1}, {2, -1}},
      {"past the right", {10, 0.5f}, {b.x - half.x, 0.5f}},
      {"past the left", {-10, -0.5f}, {a.x + half.x, -0.5f}},
      {"past the top", {1, 6}, {1, a.y - half.y}},
      {"past the bottom", {-1, -6}, {-1, b.y + half.y}},
      {"past a corner", {10, 6}, {b.x - half.x, a.y - half.y}},
  };
  // One touch serves all the cases, so each starts where the last left the food, and a limit
  // reached in one must not carry over into the next.
  down(foodPosition());
  for (const Case& c : cases) {
    move(c.finger);
    EXPECT_NEAR(foodPosition().x, c.food.x, 1e-3) << c.what;
    EXPECT_NEAR(foodPosition().y, c.food.y, 1e-3) << c.what;
    EXPECT_EQ(food().transform().position().z, 0) << c.what;
  }
}

}  // namespace
}  // namespace vb::test
