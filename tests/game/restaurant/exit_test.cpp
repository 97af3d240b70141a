// Leaving the restaurant at any moment of a station and coming back: no copy
// is left over, nothing that was moving ends up out of place, and the next
// visit plays as the first.
#include <cmath>
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

using RC = RestaurantController;

// Records how a fresh visit looks, breaks visits off at chosen moments and compares the next visit
// with that record. SetUp takes the record after the base fixture has entered: the number of
// objects in the tree and each lever stick's local position. One test plays a table of interrupted
// moments through the same controller, calling expectClean after each return; the other follows a
// single lever across two visits. The waits matter, since each must end inside the movement it
// names.
class ExitTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    freshObjects = objectCount();
    // Pushed in the order of game->levers, so stickStarts[i] belongs to levers[i] in expectClean.
    for (const auto& l : game->levers) stickStarts.push_back(stick(*l).transform().localPosition());
  }
  static SpriteRenderer& stick(Object& lever) { return *lever.getComponentInChildren<SpriteRenderer>(true); }
  void expectClean(const char* what) {
    EXPECT_EQ(objectCount(), freshObjects) << what << ": copies left behind";
    EXPECT_FALSE(game->finalItem) << what;
    EXPECT_FALSE(game->iceCream) << what;
    Object& cone = *game->bread;
    EXPECT_NEAR(Vec2::distance(where(cone), game->originIcream), 0, 1e-4) << what;
    // The three are the cone's own scoop spots; a fourth child would be a scoop from the visit
    // before.
    EXPECT_EQ(cone.childCount(), 3u) << what;
    // The glass itself, not a copy, is moved to the main stage when served, so it has to be given
    // back to the fountain before its position is compared.
    EXPECT_EQ(game->glass->parent(), &stage(RC::STAGE_SODA)) << what;
    EXPECT_NEAR(Vec2::distance(where(*game->glass), game->originSoda), 0, 1e-4) << what;
    for (std::size_t i = 0; i < game->levers.size(); ++i) {
      Object& l = *game->levers[i];
      EXPECT_EQ(stick(l).sprite, game->leverSprites[0]) << what;
      EXPECT_NEAR(Vec3::distance(stick(l).transform().localPosition(), stickStarts[i]), 0, 1e-4) << what;
      EXPECT_NEAR(l.transform().localScale().x, 1, 1e-4) << what;
    }
    for (const auto& t : game->details) EXPECT_TRUE(t->activeSelf()) << what;
    for (const auto& i : game->ingredients) EXPECT_TRUE(i->activeSelf()) << what;
    EXPECT_TRUE(game->panCake->activeSelf()) << what;
    EXPECT_TRUE(game->hamburgerTop->activeSelf()) << what;
    EXPECT_FALSE(game->honey->activeSelf()) << what;
    // Adding 360 before the remainder makes both ways of writing the angle agree: -40 becomes 320,
    // and 320 becomes 680, then 320.
    EXPECT_NEAR(std::fmod(game->pan->transform().localEulerAngles().x + 360, 360.0f), 320, 1e-3)
        << what << ": the pan at rest (-40)";
    EXPECT_TRUE(onStage(RC::STAGE_MAIN)) << what;
    EXPECT_TRUE(game->buttons->activeSelf()) << what;
    EXPECT_TRUE(game->clothes->activeSelf()) << what;
    for (const auto& item : game->object().find("MainStage/Clothes")->children())
      EXPECT_TRUE(item->activeSelf()) << what << ": " << item->name();
    EXPECT_TRUE(unicornCollider()) << what;
    EXPECT_FALSE(game->hand->object().activeSelf()) << what;
  }
  int freshObjects = 0;
  std::vector<Vec3> stickStarts;
};

TEST_F(ExitTest, LeavingInTheMiddleOfAnyStationAndComingBackLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void()> play;
  };
  // The delay picks the phase: the stick is up again after 0.2 s, the scoop exists by 0.35 s and
  // has landed by 0.9 s.
  auto pull = [this](float after) {
    open(RC::STAGE_ICECREAM_MACHINE);
    tapOn(lever(1));
    seconds(after);
  };
  const Case cases[] = {
      {"within 0.2 s of a lever press", [&] { pull(0.05f); }},
      {"while the cone slides", [&] { pull(0.15f); }},
      {"while a scoop falls", [&] { pull(0.5f); }},
      {"while the ice cream moves to the toppings",
       [this] {
         open(RC::STAGE_ICECREAM_MACHINE);
         tapOn(lever(0));
         seconds(0.9f);
         tapOn(lever(1));
         seconds(0.9f);
         tapOn(lever(2));
         // Shorter than the 0.9 s after the other levers, because by then the toppings table is
         // already open and the move is over.
         seconds(0.83f);
       }},
      {"while a topping flies",
       [this] {
         open(RC::STAGE_ICECREAM_MACHINE);
         scoops();
         tapOn(topping(2));
         seconds(0.3f);
       }},
      {"while the ice cream waits", [this] { iceCream(); }},
      {"while the ice cream flies to the unicorn",
       [this] {
         iceCream();
         tap(where(*game->finalItem) + Vec2{0, 0.6f});
         seconds(0.2f);
       }},
      {"while the unicorn eats",
       [this] {
         iceCream();
         tap(where(*game->finalItem) + Vec2{0, 0.6f});
         // Between the two animations: the unicorn is eating at 0.6 s and already shows its
         // reaction at 1.6 s.
         seconds(1.2f);
       }},
      {"while an ingredient flies",
       [this] {
         open(RC::STAGE_HAMBURGER);
         seconds(1.05f);
         tapOn(ingredient(1));
         seconds(0.2f);
       }},
      {"while the lid of a full hamburger flies",
       [this] {
         open(RC::STAGE_HAMBURGER);
         seconds(1.05f);
         // Ten pieces without the closing piece 5, so the tenth makes the station add the lid
         // itself, which is still in flight after the last 0.45 s.
         for (int id : {1, 2, 3, 4, 0, 6, 2, 3, 4, 0}) {
           tapOn(ingredient(id));
           seconds(0.45f);
         }
       }},
      {"while the hamburger waits",
       [this] {
         hamburger({1, 2, 5});
       }},
      {"while the glass fills",
       [this] {
         open(RC::STAGE_SODA);
         tapOn(sodaButton(2));
         seconds(1);
       }},
      {"while the glass moves to the table",
       [this] {
         open(RC::STAGE_SODA);
         tapOn(sodaButton(2));
         // Just past the 1.75 s of filling, so the glass has left the fountain but has not
         // arrived.
         seconds(1.78f);
       }},
      {"while the unicorn drinks",
       [this] {
         soda();
         tap(where(*game->glass) + Vec2{0, 0.6f});
         seconds(0.5f);
       }},
      {"while a pancake flies",
       [this] {
         open(RC::STAGE_PANCAKE);
         tapOn(*game->panCake);
         seconds(0.3f);
       }},
      {"while the honey goes on",
       [this] {
         open(RC::STAGE_PANCAKE);
         tapOn(*game->panCake);
         // The pancake has to land first, as honey is refused while one flies.
         seconds(0.8f);
         tapOn(honeyJar());
         seconds(0.5f);
       }},
      {"while the pancakes wait", [this] { pancakes(2); }},
      {"while a hat is dragged",
       [this] {
         Object& button = *game->object().find("MainStage/Clothes/HatButton");
         down(where(button));
         seconds(0.2f);
         // No up follows, so the visit ends with the finger still holding the hat.
         move(where(button) + Vec2{2, 0});
       }},
  };
  // All cases share one controller and one record, so something left by an early case can also
  // fail the later ones; the first failure is the one to look at.
  for (const Case& c : cases) {
    c.play();
    leave();
    seconds(1);  // what Exit did not stop would go on now
    enter();
    frames(2);
    expectClean(c.what);
  }
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

TEST_F(ExitTest, ALeverLeftHalfPulledIsUpAgainAndTheNextPressPullsItOnce) {
  open(RC::STAGE_ICECREAM_MACHINE);
  Object& l = lever(0);
  tapOn(l);
  frames(3);
  ASSERT_EQ(stick(l).sprite, game->leverSprites[1]);
  leave();
  enter();
  open(RC::STAGE_ICECREAM_MACHINE);
  tapOn(l);
  // Measured from the resting place: a stick still down from the last visit would be pulled to 1.6
  // below it.
  EXPECT_NEAR(stick(l).transform().localPosition().y, stickStarts[0].y - 0.8f, 1e-4);
  seconds(0.3f);
  EXPECT_NEAR(stick(l).transform().localPosition().y, stickStarts[0].y, 1e-4);
  seconds(0.6f);
  // Three spots and one scoop make 4; a pull surviving from the first visit would add a fifth
  // child.
  EXPECT_EQ(game->bread->childCount(), 4u) << "one scoop, not a stray one from the last visit as well";
}

}  // namespace
}  // namespace vb::test
