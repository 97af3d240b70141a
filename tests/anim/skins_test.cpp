/*
 * Checks which attachment a slot shows as the skeleton's skin changes: the name the slot asks for
 * is looked up in the current skin first, then in the default one. The tests start from a fresh
 * world with one skeleton built from the shared figure and read a slot's attachment back as a raw
 * pointer, so equal pointers mean the very same object. Skins made at run time are filled before
 * they are set on the skeleton.
 */
#include <gtest/gtest.h>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/render/sprite.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

// At 100 pixels per unit a 50 x 30 picture measures 0.5 x 0.3 units, which is the draw size the
// clone is expected to have.
std::shared_ptr<Sprite> pictureOf(float widthPixels, float heightPixels, const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, widthPixels, heightPixels};
  s->pixelsPerUnit = 100;
  s->name = name;
  return s;
}

class SkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anim = world.createObject("unicorn")->addComponent<SkeletonAnimation>();
    anim->setSkeletonData(parseFigure());
    hat = anim->skeleton()->findSlotIndex("hat");
  }
  // Returns a bare pointer that keeps nothing alive, null when the slot is empty. The slot must
  // exist in the figure, as the lookup result is used unchecked.
  const Attachment* shown(const std::string& slot) { return anim->skeleton()->findSlot(slot)->attachment().get(); }
  World world;
  SkeletonAnimation* anim = nullptr;
  int hat = -1;
};

TEST_F(SkinsTest, SkinByNameFallsBackToTheDefaultSkin) {
  const Attachment* defaultBody = shown("body");
  ASSERT_TRUE(anim->setSkin("blue"));
  EXPECT_EQ(shown("body")->size, (Vec2{1.2f, 1}));
  EXPECT_EQ(shown("body")->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(shown("arm")->size, (Vec2{0.5f, 0.2f})) << "the blue skin has no arm: the default one shows";
  // The typed empty pointer picks the overload that takes a skin object; with no skin set, the
  // body resolves to the default skin's own attachment again.
  anim->setSkin(std::shared_ptr<const Skin>());
  EXPECT_EQ(shown("body"), defaultBody);
}

TEST_F(SkinsTest, RuntimeSkinWithACloneOnAnotherSprite) {
  // Put a hat on: clone the template attachment onto the hat's picture.
  auto templateSkin = anim->findSkin("default");
  auto customSkin = std::make_shared<Skin>("custom-skin");
  auto templateHat = templateSkin->attachment(hat, "construction-hat");
  ASSERT_NE(templateHat, nullptr);
  auto picture = pictureOf(50, 30, "party-hat");
  std::shared_ptr<const Attachment> clone = templateHat->cloneWithSprite(picture);
  // Stored under the template's name, because the slot looks its attachment up by name and not by
  // picture.
  customSkin->setAttachment(hat, "construction-hat", clone);
  anim->setSkin(customSkin);
  anim->setSlotsToSetupPose();
  anim->update(0);

  EXPECT_EQ(shown("hat"), clone.get());
  EXPECT_EQ(clone->sprite, picture);
  EXPECT_EQ(clone->drawSize(), (Vec2{0.5f, 0.3f})) << "sized as the sprite";
  EXPECT_EQ(clone->offset, templateHat->offset) << "placed like the template";
  EXPECT_EQ(shown("body"), templateSkin->attachment(anim->skeleton()->findSlotIndex("body"), "body").get());
  EXPECT_EQ(templateSkin->attachment(hat, "construction-hat"), templateHat) << "the data skin is untouched";
  EXPECT_EQ(anim->currentSkin()->name(), "custom-skin");
}

TEST_F(SkinsTest, CopyOfTheCurrentSkinKeepsItsOtherAttachmentsAndASkinChangeDropsTheClone) {
  anim->setSkin("blue");
  auto custom = anim->currentSkin()->copy("custom-skin");
  std::weak_ptr<const Attachment> weakClone;
  {
    // The only strong pointer outside the skin ends with this block, so from then on the clone
    // lives only as long as something holding the custom skin does.
    auto clone =
        anim->findSkin("default")->attachment(hat, "construction-hat")->cloneWithSprite(pictureOf(40, 40, "crown"));
    weakClone = clone;
    custom->setAttachment(hat, "construction-hat", clone);
  }
  anim->setSkin(custom);
  anim->setSlotsToSetupPose();
  EXPECT_EQ(shown("hat"), weakClone.lock().get());
  EXPECT_EQ(shown("body")->color, (Color{0, 0, 1, 1})) << "copied from the blue skin";

  anim->setSkin("blue");
  // Both steps are needed to free the clone: the skeleton lets go of the custom skin above, and
  // this drops the test's own reference.
  custom.reset();
  EXPECT_EQ(shown("hat")->size, (Vec2{0.6f, 0.3f})) << "back to the default hat";
  EXPECT_TRUE(weakClone.expired()) << "nothing holds the clone any more";
}

TEST_F(SkinsTest, SlotsKeepTheNameTheyAskForAcrossSkins) {
  auto bare = std::make_shared<Skin>("bare");
  int body = anim->skeleton()->findSlotIndex("body");
  // A skeleton whose data has no default skin shows nothing for a name no skin holds.
  Skeleton& s = *anim->skeleton();
  // The call reports failure, yet the slot still takes the name and goes empty. That kept name is
  // what a later skin change resolves.
  EXPECT_FALSE(s.setAttachment(body, "missing"));
  EXPECT_EQ(shown("body"), nullptr);
  EXPECT_EQ(s.findSlot("body")->attachmentName(), "missing");
  bare->setAttachment(body, "missing", std::make_shared<Attachment>());
  anim->setSkin(bare);
  EXPECT_NE(shown("body"), nullptr) << "the new skin has the name";
  anim->setSkin("blue");
  EXPECT_EQ(shown("body"), nullptr);
  anim->setSlotsToSetupPose();
  EXPECT_EQ(s.findSlot("body")->attachmentName(), "body");
  EXPECT_EQ(s.findSlot("arm")->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace vb::test
