#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_bone.h"
#include "engine/scene/reflect_impl.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Eyes that look at a point: each eye moves towards its rest place pushed
// `radius` towards the target, by at most `speed` world units a second.
class EyeLook : public Component {
  VB_COMPONENT(EyeLook, Component)
 public:
  std::vector<std::string> eyes{"eye-l", "eye-r"};
  float radius = 0.5f;
  float speed = 10;
  Vec2 target;
  std::vector<Vec2> origins;  // rest positions in the eyes' parent bone
  Vec2 center;
  int updates = 0;

  void attach(SkeletonAnimation& s) {
    for (const auto& e : eyes) origins.push_back(s.findBone(e)->position);
    Vec2 lo = origins[0], hi = origins[0];
    for (Vec2 o : origins) {
      lo = {std::min(lo.x, o.x), std::min(lo.y, o.y)};
      hi = {std::max(hi.x, o.x), std::max(hi.y, o.y)};
    }
    center = (lo + hi) * 0.5f;
    s.onBonesUpdated.add(this, &EyeLook::doUpdate);
  }
  void doUpdate(SkeletonAnimation& s) {
    ++updates;
    Bone* first = s.findBone(eyes[0]);
    Vec2 d = target - s.boneToWorld(*first->parent(), center);
    if (d.length() > 1) d = d.normalized();
    for (std::size_t i = 0; i < eyes.size(); ++i) {
      Bone* eye = s.findBone(eyes[i]);
      Vec2 goal = s.boneToWorld(*eye->parent(), origins[i]) + d * radius;
      Vec3 now = moveTowards(Vec3{s.boneWorldPosition(*eye)}, Vec3{goal}, speed * world().time().deltaTime);
      s.setBoneWorldPosition(*eye, now.xy());
    }
  }
};

}  // namespace

VB_REFLECT(EyeLook) {}

namespace {

class BonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* o = world.createObject("block");
    o->transform().setPosition({10, 0, 0});
    o->transform().setLocalScale(Vec3{2, 2, 1});
    anim = o->addComponent<SkeletonAnimation>();
    anim->setSkeletonData(parseFigure());
  }
  World world;
  SkeletonAnimation* anim = nullptr;
};

TEST_F(BonesTest, BonesInLocalSkeletonAndWorldSpace) {
  Bone* eye = anim->findBone("eye-l");
  ASSERT_NE(eye, nullptr);
  expectNear(eye->worldPosition(), {-0.2f, 1.5f});
  expectNear(anim->boneWorldPosition(*eye), {9.6f, 3.0f});
  expectNear(anim->boneToWorld(*anim->findBone("body"), {1, 0}), {12, 2});
  anim->setBoneWorldPosition(*eye, {11, 4});
  // Local to the body bone, in skeleton units.
  expectNear(eye->position, {0.5f, 1.0f});
  expectNear(anim->boneWorldPosition(*eye), {11, 4});
  // A turned parent carries its children: 90 degrees puts the arm above the body.
  anim->findBone("body")->rotation = 90;
  anim->update(0);
  Bone* arm = anim->findBone("arm");
  expectNear(arm->worldPosition(), {0, 1.5f});
  EXPECT_NEAR(arm->worldRotation(), 90, 1e-3);
  expectNear(arm->skeletonToLocal(arm->localToSkeleton({0.3f, 0.1f})), {0.3f, 0.1f});
}

TEST_F(BonesTest, ConstraintHookMovesEyesTowardsTheTargetEveryUpdate) {
  auto* look = anim->object().addComponent<EyeLook>();
  look->attach(*anim);
  look->target = {100, 3};  // far to the right: the eyes shift by `radius`
  anim->setAnimation(0, "idle", true);
  Bone* eye = anim->findBone("eye-l");
  Vec2 rest = anim->boneWorldPosition(*eye);
  world.runFrame(kDt);
  EXPECT_EQ(look->updates, 1);
  // One frame moves at most speed * dt (the body turns a little under it too).
  EXPECT_LE(Vec2::distance(anim->boneWorldPosition(*eye), rest), 10 * kDt + 0.05f);
  runFrames(world, 29);  // back to the rest pose of "idle" at 0.5 s
  EXPECT_EQ(look->updates, 30);
  expectNear(anim->boneWorldPosition(*eye), rest + Vec2{0.5f, 0}, 1e-3f);
  // Kept between updates, in the body's units (half the world's).
  expectNear(eye->position, Vec2{-0.2f, 0.5f} + Vec2{0.25f, 0}, 1e-3f);
  // Turning the object turns the eyes with it; the hook then pulls them back towards the target.
  look->target = {10 - 0.0f, -100};
  runFrames(world, 30);
  expectNear(anim->boneWorldPosition(*eye), rest + Vec2{0, -0.5f}, 1e-3f);
}

TEST_F(BonesTest, BoneObjectsFollowOrOverrideTheirBones) {
  Object* hand = world.createObject("hand", &anim->object());
  auto* follow = hand->addComponent<SkeletonBone>();
  follow->bone = "arm";
  follow->setEnabled(false);
  follow->setEnabled(true);  // registers under the new bone name
  // It starts on the bone.
  expectNear(hand->transform().position().xy(), {11, 2});
  anim->setAnimation(0, "wave", false);
  runFrames(world, 60);
  // At the end of "wave" the arm is turned 90 degrees and raised 0.5.
  expectNear(hand->transform().position().xy(), {11, 3});
  EXPECT_NEAR(hand->transform().rotationZ(), 90, 1e-3);

  Object* eyeObject = world.createObject("eye", &anim->object());
  auto* over = eyeObject->addComponent<SkeletonBone>();
  over->mode = BoneMode::Override;
  over->bone = "eye-r";
  over->setEnabled(false);
  over->setEnabled(true);
  expectNear(eyeObject->transform().position().xy(), {10.4f, 3});
  eyeObject->transform().setPosition({11, 3, 0});
  world.runFrame(kDt);
  expectNear(anim->boneWorldPosition(*anim->findBone("eye-r")), {11, 3});
  expectNear(anim->findBone("eye-r")->position, {0.5f, 0.5f});

  LogLines warnings;
  Object* stray = world.createObject("stray", &anim->object());
  auto* none = stray->addComponent<SkeletonBone>();
  none->bone = "tail";
  none->setEnabled(false);
  none->setEnabled(true);
  world.runFrame(kDt);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "object 'stray': skeleton has no bone 'tail'");
}

}  // namespace
}  // namespace vb::test
