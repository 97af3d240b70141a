#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/anim/skeleton_data.h"
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {
namespace {

// A head with two eyes 0.4 apart, half a unit above its centre.
const char* kHead = R"({
  "bones": [
    { "name": "root" },
    { "name": "eye-l", "parent": "root", "position": [-0.2, 0.5] },
    { "name": "eye-r", "parent": "root", "position": [0.2, 0.5] }
  ],
  "slots": [],
  "skins": { "default": {} },
  "animations": { "idle": {} }
})";

class HelpersEyes : public HelperTest {
 protected:
  HelpersEyes() {
    head = world.createObject("jelly");
    head->transform().setPosition({10, 0, 0});
    skeleton = head->addComponent<SkeletonAnimation>();
    std::vector<std::string> problems;
    skeleton->setSkeletonData(SkeletonData::parse(kHead, "skeletons/head.json", problems));
    EXPECT_TRUE(problems.empty());
    for (const char* name : {"eye-l", "eye-r"}) {
      Object* eye = world.createObject(name, head);
      auto* bone = eye->addComponent<SkeletonBone>();
      bone->mode = BoneMode::Override;
      bone->bone = name;
      bone->setEnabled(false);
      bone->setEnabled(true);
      eyes.emplace_back(eye);
    }
    target = world.createObject("food");
    Object* holder = world.createObject("eyes", head);
    holder->setActive(false);
    constraint = holder->addComponent<FixedSkeletonUtilityEyeConstraint>();
    constraint->eyes = eyes;
    constraint->target = Handle<Object>(target);
  }
  Vec2 boneAt(const char* name) { return skeleton->boneWorldPosition(*skeleton->findBone(name)); }

  Object* head = nullptr;
  Object* target = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  FixedSkeletonUtilityEyeConstraint* constraint = nullptr;
  std::vector<Handle<Object>> eyes;
};

TEST_F(HelpersEyes, EyesLookAtTheTargetWithinTheirRadiusAtTheirSpeed) {
  target->transform().setPosition({20, 0.5f, 0});  // far to the right, level with the eyes
  constraint->radius = 0.5f;
  constraint->speed = 3;
  constraint->object().setActive(true);
  ASSERT_EQ(constraint->origins.size(), 2u);
  EXPECT_NEAR(constraint->centerPoint.x, 0, 1e-5);
  EXPECT_NEAR(constraint->centerPoint.y, 0.5f, 1e-5);

  frames(1);
  // At most speed x frame time per update.
  EXPECT_NEAR(boneAt("eye-l").x, 9.8f + 3 * kHelperFrame, 1e-3);
  seconds(1);
  EXPECT_NEAR(boneAt("eye-l").x, 10.3f, 1e-3);  // rest + radius towards the target
  EXPECT_NEAR(boneAt("eye-r").x, 10.7f, 1e-3);
  EXPECT_NEAR(boneAt("eye-r").y, 0.5f, 1e-3);

  // Close by, the look is scaled down: 0.4 units below the centre looks 0.2 down.
  target->transform().setPosition({10, 0.1f, 0});
  seconds(1);
  EXPECT_NEAR(boneAt("eye-l").x, 9.8f, 1e-3);
  EXPECT_NEAR(boneAt("eye-l").y, 0.3f, 1e-3);

  // Disabled, it lets go of the skeleton's hook: the eyes stay where they are put.
  constraint->setEnabled(false);
  eyes[0]->transform().setPosition({9, 0, 0});
  frames(2);
  EXPECT_NEAR(boneAt("eye-l").x, 9, 1e-3);
}

}  // namespace
}  // namespace vb::test
