// The kitchen stations' touch rules, by station: the ice-cream machine and its
// toppings, the hamburger, the soda fountain, the pancake pan; one action per
// touch, and ids read from names that are checked.
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/restaurant/fixture.h"

namespace vb::test {
namespace {

using RC = RestaurantController;

// Plays each station by taps and checks it at moments just before and just after its timed steps.
// The tables start every case with leave and enter, so counters, stacks and hidden sources begin
// afresh while the scene objects stay the same. A station works on its own holder (cone,
// hamburger, plate or glass), then hands the dish to the main stage, mostly as finalItem; the soda
// hands over the glass itself. A second tap is often sent during an action to show that it changes
// nothing.
class StationsTest : public RestaurantTest {};

TEST_F(StationsTest, ALeverSlidesTheConeUnderItAndDropsItsScoopThenTheThirdGoesToTheToppings) {
  open(RC::STAGE_ICECREAM_MACHINE);
  Object& cone = *game->bread;
  SpriteRenderer& stick = *lever(2).getComponentInChildren<SpriteRenderer>();
  const float stickY = stick.transform().position().y;
  tapOn(lever(2));
  EXPECT_FALSE(game->canTouch);
  EXPECT_EQ(stick.sprite, game->leverSprites[1]) << "pulled";
  EXPECT_NEAR(stick.transform().position().y, stickY - 0.8f, 1e-4);
  EXPECT_EQ(lastClip(), game->audioClipLever);
  tapOn(lever(0));  // one action at a time
  EXPECT_EQ(game->leverID, 2);
  // Waits are counted from the tap: 0.25 s is past the stick's return, 0.35 s finds the cone in
  // place with a new scoop, and 0.9 s finds the scoop landed.
  seconds(0.25f);
  EXPECT_EQ(stick.sprite, game->leverSprites[0]) << "back up after 0.2 s";
  EXPECT_NEAR(stick.transform().position().y, stickY, 1e-4);
  seconds(0.1f);
  EXPECT_NEAR(where(cone).x, where(*game->leverPositions[2]).x, 1e-4) << "under lever 2";
  ASSERT_EQ(cone.childCount(), 4u) << "three spots and the new scoop";
  // The spots are children 0 to 2, so scoops start at index 3 and the second one is child 4.
  Object& scoop = *cone.child(3);
  EXPECT_EQ(scoop.name(), "ScoopChocolate");
  EXPECT_EQ(scoop.getComponent<SpriteRenderer>()->sortingOrder, 7);
  EXPECT_EQ(lastClip(), game->iceCreamSquash);
  seconds(0.55f);
  // Spots fill in the order of the scoops, not by lever: lever 2 was pressed first, so its scoop
  // takes spot 0.
  EXPECT_NEAR(Vec2::distance(where(scoop), where(*game->iceCreamPositions[0])), 0, 1e-3);
  EXPECT_NEAR(scoop.transform().localScale().x, 1.2f, 1e-4);
  EXPECT_TRUE(game->canTouch);

  tapOn(lever(0));
  seconds(0.9f);
  // One higher than the first scoop's 7, so the newer scoop is drawn over the older.
  EXPECT_EQ(cone.child(4)->getComponent<SpriteRenderer>()->sortingOrder, 8);
  tapOn(lever(1));
  seconds(0.9f);
  ASSERT_TRUE(onStage(RC::STAGE_ICECREAM_DETAILS));
  Object* iceCream = game->iceCream.get();
  ASSERT_TRUE(iceCream);
  EXPECT_EQ(iceCream->parent(), &stage(RC::STAGE_ICECREAM_DETAILS));
  EXPECT_EQ(iceCream->childCount(), 6u) << "the cone's three spots and three scoops";
  EXPECT_TRUE(iceCream->getComponent<BoxCollider2D>()->enabled());
  EXPECT_NEAR(Vec2::distance(where(*iceCream), {0, -1.5f}), 0, 1e-3);
  EXPECT_NEAR(where(cone).x, 0, 1e-4) << "the holder is back in the middle";
  // The cone's scoops are counted a frame after the copy is made, the point by which they must be
  // gone.
  frames(1);
  EXPECT_EQ(cone.childCount(), 3u) << "its scoops went with the copy";
}

TEST_F(StationsTest, ATopping0LandsLowerAndSmallerAndOnlyOneToppingGoesOnAnIceCream) {
  struct Case {
    int topping;
    float above;  // over the ice cream's origin
    float scale;
  };
  // Topping 0 is the exception in both values; 1 and 3 stand for the ordinary ones.
  const Case cases[] = {{0, 2.0f, 0.5f}, {1, 2.5f, 1.0f}, {3, 2.5f, 1.0f}};
  for (const Case& c : cases) {
    leave();
    enter();
    open(RC::STAGE_ICECREAM_MACHINE);
    scoops();
    ASSERT_TRUE(onStage(RC::STAGE_ICECREAM_DETAILS));
    Object& cone = *game->iceCream;
    // Six here, three spots and three scoops, which is also the index the topping's copy will get.
    const int before = static_cast<int>(cone.childCount());
    tapOn(topping(c.topping));
    EXPECT_FALSE(topping(c.topping).activeSelf()) << c.topping;
    // The colliders go off on all the toppings, not just the one taken, which keeps the next tap
    // from finding another.
    for (const auto& t : game->details) EXPECT_FALSE(t->getComponent<BoxCollider2D>()->enabled()) << c.topping;
    // The remainder wraps round, so after topping 3 the second tap goes to topping 0.
    tapOn(topping((c.topping + 1) % 4));  // a second topping: nothing
    EXPECT_EQ(static_cast<int>(cone.childCount()), before + 1) << c.topping;
    Object& copy = *cone.child(static_cast<std::size_t>(before));
    EXPECT_EQ(copy.getComponent<SpriteRenderer>()->sortingLayer, "OverPhone");
    EXPECT_EQ(copy.getComponent<SpriteRenderer>()->sortingOrder, 9);
    EXPECT_FALSE(copy.getComponent<BoxCollider2D>()->enabled());
    seconds(1.05f);
    EXPECT_NEAR(where(copy).y - where(cone).y, c.above, 1e-3) << c.topping;
    EXPECT_NEAR(copy.transform().localScale().x, c.scale, 1e-3) << c.topping;
    EXPECT_TRUE(onStage(RC::STAGE_ICECREAM_DETAILS)) << "0.75 s after the landing";
    seconds(0.6f);
    ASSERT_TRUE(onStage(RC::STAGE_MAIN)) << c.topping;
    // The same object goes on to the table, not another copy, so the reference to the cone still
    // holds after the change of stage.
    EXPECT_EQ(game->finalItem.get(), &cone);
    EXPECT_EQ(cone.tag(), "itemIceCream");
    EXPECT_EQ(cone.parent(), &stage(RC::STAGE_MAIN));
    EXPECT_NEAR(Vec2::distance(where(cone), {0, -5}), 0, 1e-3);
    EXPECT_TRUE(topping(c.topping).activeSelf()) << "back in its bowl";
  }
}

TEST_F(StationsTest, TheHamburgerStacksAndClosesAtTenOrAtOnceOnThePiece5) {
  struct Case {
    const char* what;
    std::vector<int> ids;
    bool closed;
    bool lid;      // the top bun copied from hamburgerTop
    float height;  // nextPosition after the last piece
  };
  // A piece adds 0.17, but the bun adds 0.4 when it comes first, and the closing piece adds 0.25
  // more. So 1, 2, 5 gives 0.4 + 0.17 + 0.42 = 0.99, while 2, 1 gives only 0.34. Ten pieces reach
  // 1.93.
  const Case cases[] = {
      {"bun first", {1, 2, 3}, false, false, 0.4f + 2 * 0.17f},
      {"another first", {2, 1}, false, false, 2 * 0.17f},
      {"the bun again later", {1, 2, 1}, false, false, 0.4f + 2 * 0.17f},
      {"the closing piece", {1, 2, 5}, true, false, 0.4f + 0.17f + 0.17f + 0.25f},
      {"ten pieces", {1, 2, 3, 4, 0, 6, 2, 3, 4, 0}, true, true, 0.4f + 9 * 0.17f},
  };
  for (const Case& c : cases) {
    leave();
    enter();
    open(RC::STAGE_HAMBURGER);
    // Tapped before the station's touch delay has passed, so this piece must not count; the loop
    // below taps it again.
    tapOn(ingredient(c.ids.front()));
    EXPECT_TRUE(game->hamburger->children().empty()) << c.what << ": nothing in the first second";
    seconds(1.05f);
    for (int id : c.ids) {
      tapOn(ingredient(id));
      EXPECT_FALSE(ingredient(id).activeSelf()) << c.what;
      // Always a different ingredient from the one in the air, whose source is hidden: 3 normally,
      // 4 when 3 itself is flying.
      tapOn(ingredient(id == 3 ? 4 : 3));  // one piece in the air at a time
      seconds(0.45f);
    }
    EXPECT_NEAR(game->nextPosition, c.height, 1e-4) << c.what;
    const std::size_t pieces = game->hamburger->childCount();
    // The lid is a child of the stack but not a counted item: ten pieces give 11 children and an
    // itemCounter of 10. The closing piece 5 is one of the ids, so it adds no extra child.
    EXPECT_EQ(pieces, c.ids.size() + (c.lid ? 1 : 0)) << c.what;
    EXPECT_EQ(game->itemCounter, static_cast<int>(c.ids.size())) << c.what;
    EXPECT_EQ(game->hamburgerTop->activeSelf(), !c.lid) << c.what;
    seconds(0.6f);
    EXPECT_EQ(onStage(RC::STAGE_MAIN), c.closed) << c.what;
    if (c.closed) {
      Object& dish = *game->finalItem;
      EXPECT_EQ(dish.tag(), "itemHamburger") << c.what;
      EXPECT_EQ(dish.childCount(), pieces) << c.what;
      for (const auto& piece : dish.children()) {
        if (auto* collider = piece->getComponent<BoxCollider2D>()) {
          EXPECT_FALSE(collider->enabled()) << c.what;
        }
      }
      if (c.lid) {  // on the served dish, in its place over the stack although its flight was not over
        // The lid was added last, so it is the last child. For ten pieces its height is 1.93 + 0.9
        // = 2.83.
        Vec3 lid = dish.child(pieces - 1)->transform().localPosition();
        EXPECT_NEAR(lid.x, -0.4f, 1e-3) << c.what;
        EXPECT_NEAR(lid.y, c.height + 0.9f, 1e-3) << c.what;
      }
      frames(1);
      EXPECT_TRUE(game->hamburger->children().empty()) << c.what;
    }
  }
}

TEST_F(StationsTest, ASodaButtonFillsTheGlassInItsColourAndCarriesItToTheTable) {
  struct Case {
    int button;
    const char* colour;
  };
  const Case cases[] = {{0, "3499DBFF"}, {1, "61E99AFF"}, {2, "FF7879FF"}};
  for (const Case& c : cases) {
    leave();
    enter();
    open(RC::STAGE_SODA);
    tapOn(sodaButton(c.button));
    // Ignored while the first button's filling runs, so buttonID and the colour must stay those of
    // the first tap.
    tapOn(sodaButton((c.button + 1) % 3));
    EXPECT_EQ(game->buttonID, c.button);
    const Color want = game->colors[static_cast<std::size_t>(c.button)];
    for (const auto& part : game->liquid) EXPECT_EQ(part->color, want) << c.colour;
    EXPECT_EQ(game->soda->currentState(), "fill-animation");
    seconds(1.6f);
    EXPECT_TRUE(onStage(RC::STAGE_SODA)) << "1.75 s of filling";
    // 1.9 s in all, enough for the 1.75 s of filling and the short move to the table.
    seconds(0.3f);
    ASSERT_TRUE(onStage(RC::STAGE_MAIN));
    // The glass changes parent instead of being copied, and its own collider takes the serving tap
    // while the unicorn's is off.
    EXPECT_EQ(game->glass->parent(), &stage(RC::STAGE_MAIN));
    EXPECT_NEAR(Vec2::distance(where(*game->glass), {-1, -3}), 0, 1e-3);
    EXPECT_TRUE(game->boxCollider2DGlasses->enabled());
    EXPECT_FALSE(unicornCollider());
    EXPECT_FALSE(game->buttons->activeSelf());
    EXPECT_FALSE(game->clothes->activeSelf());
    EXPECT_EQ(game->soda->currentState(), "filled-animation");
  }
}

TEST_F(StationsTest, HoneyWaitsForAPancakeAndTheSixthPancakeFinishesThePlate) {
  open(RC::STAGE_PANCAKE);
  tapOn(honeyJar());
  seconds(1.7f);
  EXPECT_TRUE(onStage(RC::STAGE_PANCAKE)) << "no honey on an empty plate";
  // The refused tap must not lock the station, or the first pancake below could not be made.
  EXPECT_TRUE(game->canTouch);

  Object& source = *game->panCake;
  for (int i = 1; i <= 6; ++i) {
    tapOn(source);
    EXPECT_FALSE(source.activeSelf());
    tapOn(honeyJar());  // not while a pancake flies
    seconds(0.75f);
    EXPECT_EQ(game->itemCounter, i);
    // The sixth landing puts the honey on without a tap, so the plate goes from 5 children to 7.
    EXPECT_EQ(game->plate->childCount(), static_cast<std::size_t>(i) + (i == 6 ? 1 : 0)) << "pancakes, then the honey";
    EXPECT_NEAR(game->nextPosition, 0.3f * static_cast<float>(i), 1e-4);
    // The source returns after each landing except the sixth, which leaves nothing to tap for a
    // seventh.
    EXPECT_EQ(source.activeSelf(), i < 6) << i;
  }
  tapOn(source);  // a seventh cannot be made: the plate is finishing
  EXPECT_EQ(game->itemCounter, 6);
  seconds(1.6f);
  ASSERT_TRUE(onStage(RC::STAGE_MAIN));
  Object& dish = *game->finalItem;
  EXPECT_EQ(dish.tag(), "itemPanCake");
  EXPECT_EQ(dish.childCount(), 7u) << "six pancakes and the honey";
  frames(1);
  EXPECT_TRUE(game->plate->children().empty());
  EXPECT_TRUE(source.activeSelf());
}

TEST_F(StationsTest, IdsInNamesAreCheckedAndABadNameIsOneErrorLine) {
  struct Case {
    const char* what;
    int stage;
    // A function and not a pointer to the object, since the table is built without touching the
    // controller; the loop calls it once the station is open.
    Object* (*target)(RestaurantController&);
    const char* name;
  };
  // The bad names cover no number at all, an index past the end (SodaButton3, where the buttons
  // are 0 to 2) and 11 digits, a value too large for a 32-bit int.
  const Case cases[] = {
      {"a lever without digits", RC::STAGE_ICECREAM_MACHINE, [](RC& g) { return g.levers[0].get(); }, "Lever"},
      {"a lever beyond its flavours", RC::STAGE_ICECREAM_MACHINE, [](RC& g) { return g.levers[0].get(); }, "Lever7"},
      {"a lever with too many digits", RC::STAGE_ICECREAM_MACHINE, [](RC& g) { return g.levers[0].get(); },
       "Lever12345678901"},
      {"a soda button beyond the colours", RC::STAGE_SODA, [](RC& g) { return g.sodaButtons[0].get(); }, "SodaButton3"},
      {"an ingredient without digits", RC::STAGE_HAMBURGER, [](RC& g) { return g.ingredients[0].get(); }, "Bun"},
      {"a topping without digits", RC::STAGE_ICECREAM_DETAILS, [](RC& g) { return g.details[0].get(); }, "Cherry"},
  };
  for (const Case& c : cases) {
    leave();
    enter();
    // The toppings table is reached through three scoops, so that there is an ice cream to put a
    // topping on. The other stations open directly, and the wait outlasts the hamburger's touch
    // delay.
    if (c.stage == RC::STAGE_ICECREAM_DETAILS) {
      open(RC::STAGE_ICECREAM_MACHINE);
      scoops();
    } else {
      open(c.stage);
      seconds(1.05f);
    }
    Object& o = *c.target(*game);
    const std::string name = o.name();
    o.setName(c.name);
    // Counted after the station is set up, because the scoops made on the way are in the tree too.
    const int objects = objectCount();
    log.lines.clear();
    tapOn(o);
    EXPECT_EQ(log.lines.size(), 1u) << c.what << ": " << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(log.has(std::string("'") + c.name + "'")) << c.what;
    EXPECT_TRUE(game->canTouch) << c.what << ": the station is still open to touches";
    // Gives anything started by the tap time to appear before the objects are counted again.
    seconds(1);
    EXPECT_EQ(objectCount(), objects) << c.what << ": nothing was made";
    EXPECT_TRUE(onStage(c.stage)) << c.what;
    // The scene objects outlive the visit, and the three lever cases rename the same lever, so the
    // real name is put back before the next case.
    o.setName(name);
  }
  log.lines.clear();
}

}  // namespace
}  // namespace vb::test
