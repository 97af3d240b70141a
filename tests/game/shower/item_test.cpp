// A cleanable item fades only under its own tool, reports itself cleaned once,
// and restore() brings back its colour and its working alpha.
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "tests/game/shower/fixture.h"

namespace vb::test {
namespace {

// Puts an item and a tool in the world, moves the tool onto the item and watches the fade through
// the sprite's alpha, isCleaned and a count of reports. The item's kind flag and the tool's tag
// decide whether contact cleans. Tools start out of reach, so each test chooses when contact
// begins.
class ItemTest : public MinigameWorld {
 protected:
  // An item of a kind at the origin, and a tool with a tag beside it, out of reach.
  ItemToClean* makeItem(const char* kind) {
    // Fields first, as a scene sets them, then the item starts.
    Object* o = world.createObject(std::string("Item-") + kind);
    o->setActive(false);
    auto* sprite = o->addComponent<SpriteRenderer>();
    // Differs from the working colour in red, green and blue, so a test can tell which of the two
    // the sprite is showing.
    sprite->color = {1, 0.9f, 0.8f, 1};
    o->addComponent<CircleCollider2D>()->isTrigger = true;
    auto* item = o->addComponent<ItemToClean>();
    item->dirt = std::string(kind) == "dirt";
    item->bubble = std::string(kind) == "bubble";
    item->water = std::string(kind) == "water";
    item->originColor = {0.5f, 0.5f, 1, 1};  // the scene's working colour
    item->setOnCleaned([this] { ++reports; });
    o->setActive(true);
    return item;
  }
  Object* makeTool(const char* tag) {
    Object* o = world.createObject(tag);
    o->setTag(tag);
    o->transform().setPosition({5, 0, 0});
    // Kinematic, so the tool stays where the test puts it instead of falling.
    o->addComponent<Body2D>()->bodyType = BodyType::Kinematic;
    o->addComponent<CircleCollider2D>()->isTrigger = true;
    return o;
  }
  int reports = 0;
};

TEST_F(ItemTest, OnlyTheMatchingToolCleans) {
  struct Case {
    const char* kind;
    const char* tool;
    bool cleans;
  };
  for (Case c : {Case{"dirt", "sponje", true}, Case{"dirt", "hose", false}, Case{"dirt", "dryer", false},
                 Case{"bubble", "hose", true}, Case{"bubble", "sponje", false}, Case{"bubble", "dryer", false},
                 Case{"water", "dryer", true}, Case{"water", "sponje", false}, Case{"water", "hose", false}}) {
    // The count belongs to the fixture and would otherwise carry over from the previous pair.
    reports = 0;
    ItemToClean* item = makeItem(c.kind);
    Object* tool = makeTool(c.tool);
    frames(1);
    tool->transform().setPosition({0, 0, 0});
    // Longer than the 0.4 s fade, so a matching tool has time to finish.
    seconds(0.6f);
    EXPECT_EQ(item->isCleaned, c.cleans) << c.kind << " under " << c.tool;
    EXPECT_EQ(reports, c.cleans ? 1 : 0) << c.kind << " under " << c.tool;
    // Every item is made at the origin, where this tool now lies; left there, it would touch the
    // next one.
    item->object().destroy();
    tool->destroy();
    frames(1);
  }
}

TEST_F(ItemTest, FadesForFourTenthsOfASecondReportsOnceAndRestoresItsWorkingAlpha) {
  ItemToClean* item = makeItem("dirt");
  Object* tool = makeTool("sponje");
  frames(1);
  EXPECT_EQ(item->spriteRenderer->color, (Color{1, 0.9f, 0.8f, 1})) << "untouched, the sprite keeps its colour";
  tool->transform().setPosition({0, 0, 0});
  seconds(0.2f);
  // Half of the 0.4 s fade leaves half the alpha; the tolerance allows for about a frame's
  // difference.
  EXPECT_NEAR(item->spriteRenderer->color.a, 0.5f, 0.06f);
  EXPECT_EQ(item->spriteRenderer->color.b, 1) << "it fades in the working colour";
  EXPECT_FALSE(item->isCleaned);
  // Brings the contact to 0.42 s, just past the full fade.
  seconds(0.22f);
  EXPECT_TRUE(item->isCleaned);
  EXPECT_EQ(reports, 1);
  seconds(1);
  EXPECT_EQ(reports, 1) << "further contact reports nothing";
  // The tool leaves before the restore, so the old contact cannot go on fading the restored item.
  tool->transform().setPosition({5, 0, 0});
  item->restore();
  EXPECT_FALSE(item->isCleaned);
  EXPECT_EQ(item->spriteRenderer->color, (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_EQ(item->color, (Color{0.5f, 0.5f, 1, 1}));
  frames(2);
  tool->transform().setPosition({0, 0, 0});
  // A quarter of the fade. Had the working alpha stayed near zero, the item would count as cleaned
  // at once.
  seconds(0.1f);
  EXPECT_FALSE(item->isCleaned) << "a restored item fades from the start again";
  seconds(0.35f);
  // The count still holds the first report, so 0.45 s of new contact adds exactly one.
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace vb::test
