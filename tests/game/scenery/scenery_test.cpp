// The drifting clouds and the contact sound, on objects made here in the
// shared minigame world (1280 x 720, camera size 6.22 at the origin).
#include "engine/audio/audio_clip.h"
#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/screen.h"
#include "game/minigames/scenery/cloud.h"
#include "game/minigames/scenery/cloud_animations.h"
#include "game/minigames/scenery/nube.h"
#include "game/minigames/scenery/on_collision_event.h"
#include "tests/support/minigame_world.h"

namespace vb::test {
namespace {

// Places objects in a simulated world, runs time forward and reads back positions, bounds and
// audio state. Where a component needs its fields at start-up, the object is held inactive until
// they are set. Speeds are in units per second and a frame is a sixtieth of a second, so expected
// positions are start plus speed times time. Each kind of cloud has its own rule for coming round:
// a bound taken from the screen, a fixed x, or nearness to a target object.
class SceneryTest : public MinigameWorld {
 protected:
  Object* at(const std::string& name, Vec3 position) {
    Object* o = world.createObject(name);
    o->transform().setPosition(position);
    return o;
  }
  // The bound a Nube works out: half the world x of the screen's top-right corner, plus 7.
  float nubeBound() const {
    // At 1280 x 720 the right edge is 6.22 * 16 / 9 = 11.06, so the bound is 5.53 + 7 = 12.53. The
    // screen size is read on each call, so a call after Screen::set gives the new bound.
    return camera->screenToWorld(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}).x *
               0.5f +
           7;
  }
};

TEST_F(SceneryTest, ANubeDriftsAndComesRoundAtTheOtherBound) {
  struct Case {
    bool inverse;
    float start, direction;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{true, 0, -1}}) {
    SCOPED_TRACE(c.inverse ? "inverse" : "rightwards");
    Object* cloud = at("Cloud", {c.start, 3, 2});
    cloud->setActive(false);
    auto* nube = cloud->addComponent<Nube>();
    nube->cloudVelocity = 0.6f;  // positive either way: inverse turns it round
    nube->inverse = c.inverse;
    cloud->setActive(true);
    const float bound = nubeBound();
    // No frame has run yet, so the bounds must already be worked out when the object is activated.
    EXPECT_NEAR(nube->maxX, bound, 1e-4);
    EXPECT_NEAR(nube->minX, -bound, 1e-4);
    seconds(1);
    EXPECT_NEAR(cloud->transform().position().x, c.start + c.direction * 0.6f, 0.02f);
    // One frame moves the cloud 0.6 / 60 = 0.01, so starting 0.005 short of the bound carries it
    // 0.005 past, whichever way it drifts.
    cloud->transform().setPosition({c.direction * (bound - 0.005f), 3, 2});
    frames(1);
    EXPECT_NEAR(cloud->transform().position().x, -c.direction * bound, 1e-4) << "round to the other bound";
    EXPECT_FLOAT_EQ(cloud->transform().position().y, 3);
    EXPECT_FLOAT_EQ(cloud->transform().position().z, 2);
    cloud->destroy();
    frames(1);
  }
}

TEST_F(SceneryTest, ANubesBoundsWidenWithTheScreenAndNeverShrink) {
  auto* nube = at("Cloud", {0, 3, 0})->addComponent<Nube>();
  const float narrow = nube->maxX;
  Screen::set(2400, 1080, 1);
  frames(1);
  const float wide = nubeBound();
  EXPECT_GT(wide, narrow);
  EXPECT_NEAR(nube->maxX, wide, 1e-4);
  EXPECT_NEAR(nube->minX, -wide, 1e-4);
  // Worked out afresh, the bound would fall from 13.91 back to 12.53; the Nube must hold on to the
  // wider one.
  Screen::set(1280, 720, 1);
  frames(1);
  EXPECT_NEAR(nube->maxX, wide, 1e-4) << "kept";
}

TEST_F(SceneryTest, ACloudWrapsOnlyOnTheRight) {
  // One frame adds 1 / 60, taking 2.59 to 2.607, just over the limit.
  auto* right = at("Right", {2.59f, 1, 0})->addComponent<Cloud>();
  right->cloudVelocity = 1;
  // Starts just inside -2.6 and crosses it after a tenth of a second, so a wrap on the left would
  // show up below.
  auto* left = at("Left", {-2.5f, 1, 0})->addComponent<Cloud>();
  left->cloudVelocity = -1;
  frames(1);
  EXPECT_FLOAT_EQ(right->transform().position().x, -2.6f) << "past 2.6: back at -2.6";
  seconds(3);
  EXPECT_NEAR(left->transform().position().x, -2.5f - 3, 0.05f) << "drifting left for ever";
  EXPECT_NEAR(right->transform().position().x, -2.6f + 3, 0.05f);
}

TEST_F(SceneryTest, CloudAnimationsDriftToAPointAndStartAgain) {
  Object* end = at("End", {5, 0, 0});
  Object* start = at("Start", {-5, 0, 0});
  Object* cloud = at("Cloud", {0, 2, 1});
  cloud->setActive(false);
  auto* drift = cloud->addComponent<CloudAnimations>();
  drift->PosClouds = end;
  drift->InitialPosClouds = start;
  drift->SpeedMove = 2;
  cloud->setActive(true);
  seconds(1);
  EXPECT_NEAR(cloud->transform().position().x, 2, 0.05f);
  EXPECT_FLOAT_EQ(cloud->transform().position().y, 2);
  // The cloud has 2 units left to x 4, about 60 frames at speed 2. The jump to -5 ends the loop,
  // and the cap of 90 makes a cloud that never jumps fail the checks instead of hanging the test.
  int frame = 0;
  while (cloud->transform().position().x > 0 && frame++ < 90) frames(1);
  EXPECT_FLOAT_EQ(cloud->transform().position().x, -5) << "within a unit of the end: back at the start's x";
  EXPECT_NEAR(static_cast<float>(frame) / 60, 1, 0.04f) << "just past x 4, a second on";
  // The start object has y and z of 0, so keeping z 1 shows that only x is taken from it.
  EXPECT_FLOAT_EQ(cloud->transform().position().z, 1);
}

TEST_F(SceneryTest, ThingsTaggedItemBumpingIntoItPlayOneOfItsClips) {
  const std::vector<AudioClipRef> clips = {loadAudioClip("sounds/pinball/bumper.wav"),
                                           loadAudioClip("sounds/pinball/boing.wav")};
  // Null clips would let the comparison with bumped->clip pass without proving anything.
  ASSERT_TRUE(clips[0] && clips[1]);
  auto table = [&](const std::string& name, float x, std::vector<AudioClipRef> sounds) {
    // Each table is 3 wide and they stand 5 apart, which leaves gaps of 2, so a drop touches only
    // the table below it.
    Object* o = at(name, {x, -2, 0});
    o->setActive(false);
    o->addComponent<BoxCollider2D>()->size = {3, 1};
    o->addComponent<AudioSource>();
    o->addComponent<OnCollisionEvent>()->clips = std::move(sounds);
    o->setActive(true);
    return o->getComponent<AudioSource>();
  };
  auto drop = [&](const std::string& tag, float x) {
    // The drop's underside is at -0.3 and the table's top at -1.5, a fall of 1.2 units.
    Object* o = at("Drop", {x, 0, 0});
    o->setTag(tag);
    o->addComponent<CircleCollider2D>()->radius = 0.3f;
    o->addComponent<Body2D>();
  };
  AudioSource* bumped = table("Bumped", -5, clips);
  AudioSource* other = table("Other", 0, clips);
  AudioSource* empty = table("Empty", 5, {});
  // Checked before anything is dropped, so the warning comes from starting the component and not
  // from a collision.
  EXPECT_TRUE(log.has("OnCollisionEvent 'Empty': no clips")) << "one warning";
  drop("item", -5);
  drop("Player", 0);
  drop("item", 5);
  seconds(0.6f);  // they land after half a second; the clips last a third of one
  EXPECT_TRUE(bumped->isPlaying());
  // Either clip will do, as the test does not fix which one is picked.
  EXPECT_TRUE(bumped->clip == clips[0] || bumped->clip == clips[1]);
  EXPECT_FALSE(other->isPlaying()) << "another tag makes no sound";
  EXPECT_FALSE(empty->isPlaying()) << "no clips: silence, and no crash";
}

}  // namespace
}  // namespace vb::test
