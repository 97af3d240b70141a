/*
 * Checks the components that move things through the world: scrolling strips, a camera that
 * follows a player, travel along a list of points, and objects that return to where they began.
 * Each suite has a fixture that builds a small scene, and the world is then stepped at 60 frames a
 * second so that positions can be worked out from speed and time. Where a component takes its
 * setup on activation, its object is kept inactive until the fields are set. The strip and path
 * builders activate the object themselves, while the crate builder leaves that to the test, which
 * needs to choose the order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/body2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/follow_camera.h"
#include "game/helpers/follow_points.h"
#include "game/helpers/parallax.h"
#include "game/helpers/respawn_in_start_position.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {

// Stands in for a sprite of a given size in world units, centred on the object.
class HelpersBlock : public Renderer {
  VB_COMPONENT(HelpersBlock, Renderer)
 public:
  Vec2 size;
  // Nothing has to be drawn, because the strips only need a renderer that has a size.
  void submit(DrawList&, const Camera&) override {}
  // The rectangle starts at its lower left corner, half a size away from the centre. A block 4
  // wide at x = 7 therefore covers 5 to 9.
  Rect boundsWorld() const override {
    Vec3 p = transform().position();
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
  }
};

VB_REFLECT(HelpersBlock) { r.field("size", &HelpersBlock::size); }

namespace {

using Helpers::Parallax;

class HelpersParallax : public HelperTest {
 protected:
  // This replaces the tall screen set by the base fixture. An orthographic size of 5 is half the
  // view's height, and the square screen makes the width 10 as well.
  HelpersParallax() {
    // A 10 x 10 world-unit view centred on the origin.
    Screen::set(1000, 1000, 1);
    Object* cam = world.createObject("camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
  }
  // Type and velocity are set before activation, because the tiles are laid out at that moment.
  // The y of 2 lets a test see that the copies keep the template's height.
  Parallax* strip(Vec2 size, Parallax::ParallaxType type, float velocity) {
    Object* o = world.createObject("hills");
    o->transform().setPosition({0, 2, 0});
    o->setActive(false);
    o->addComponent<HelpersBlock>()->size = size;
    auto* p = o->addComponent<Parallax>();
    p->parallaxType = type;
    p->velocity = velocity;
    o->setActive(true);
    return p;
  }
  static std::vector<float> xs(const Parallax& p) {
    std::vector<float> out;
    for (const auto& t : p.tiles) out.push_back(t->transform().position().x);
    return out;
  }
};

TEST_F(HelpersParallax, CompleteStripFillsTheScreenAndWrapsWithoutAGap) {
  Parallax* p = strip({4, 3}, Parallax::ParallaxType::complete, 1);
  EXPECT_NEAR(p->screenWidth, 10, 1e-4);
  // Four tiles of width 4 cover 16 units. With centres at 7, 3, -1 and -5 they reach from -7 to 9,
  // so the view from -5 to 5 stays filled while one tile moves round.
  EXPECT_EQ(p->quantity, 4);
  // The re-entry point is half the view plus half a tile, 5 + 2 = 7, where a tile is just out of
  // sight. The limit is the same distance on the other side.
  EXPECT_NEAR(p->originPosition, 7, 1e-4);
  EXPECT_NEAR(p->limitPosition, -7, 1e-4);
  ASSERT_EQ(p->tiles.size(), 4u);
  EXPECT_EQ(xs(*p), (std::vector<float>{7, 3, -1, -5}));
  for (const auto& t : p->tiles) {
    EXPECT_FLOAT_EQ(t->transform().position().y, 2);
    // A copy that carried its own Parallax would move by itself as well as being moved as a tile.
    EXPECT_EQ(t->getComponent<Parallax>(), nullptr);
  }
  EXPECT_FALSE(p->object().getComponent<HelpersBlock>()->enabled());  // the template's sprite is hidden
  EXPECT_EQ(p->getState(), Parallax::MOVE);

  // Twelve seconds at one unit a second cover 12 units, enough for three tiles to wrap.
  for (int step = 0; step < 12; ++step) {
    seconds(1);
    std::vector<float> v = xs(*p);
    // Wrapping changes which tile is leftmost, so the positions are sorted before neighbours are
    // compared.
    std::sort(v.begin(), v.end());
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(v[i] - v[i - 1], 4, 1e-3) << "after " << step + 1 << " s";
    // A tile may pass the limit by up to one frame's travel, 1/60 = 0.017, before it wraps.
    EXPECT_GE(v.front(), -7 - 0.02f);
    EXPECT_LE(v.back(), 9 + 1e-3f);  // a strip of four reaches one size past the re-entry point
  }
}

// The turning points are half the view plus half the block, 5 + 1 = 6. At speed 6 from x = 0 the
// block is at 5.4 after 0.9 s and passes 6 at 1.0 s, so by 1.1 s it has wrapped to the left and
// stopped.
TEST_F(HelpersParallax, WithoutAutorestartItStopsAtTheFirstWrap) {
  Object* o = world.createObject("cloud");
  o->setActive(false);
  o->addComponent<HelpersBlock>()->size = {2, 2};
  auto* p = o->addComponent<Parallax>();
  p->velocity = 6;
  p->autorestart = false;
  p->reverse = true;  // to the right: re-enters on the left at -6, leaves at 6
  o->setActive(true);
  EXPECT_EQ(p->direction, 1);
  seconds(0.9f);
  EXPECT_NEAR(o->transform().position().x, 5.4f, 1e-3);
  seconds(0.2f);
  EXPECT_EQ(p->getState(), Parallax::STOP);
  float x = o->transform().position().x;
  EXPECT_NEAR(x, -6, 0.2f);
  seconds(1);
  EXPECT_EQ(o->transform().position().x, x);
  p->play();
  seconds(1);
  // One second of travel from about -6 ends near 0, well short of the next wrap, so the distance
  // is exactly the speed.
  EXPECT_NEAR(o->transform().position().x, x + 6, 1e-3);
}

TEST_F(HelpersParallax, ZeroSizeRendererWarnsAndCopiesNothing) {
  // The log catcher has to exist before the strip is built, because the warning comes during
  // activation.
  HelperLog log;
  Parallax* p = strip({0, 0}, Parallax::ParallaxType::complete, 1);
  EXPECT_TRUE(log.has("no width"));
  EXPECT_TRUE(p->tiles.empty());
  seconds(1);
  EXPECT_EQ(p->object().transform().position().x, 0);
}

class HelpersFollowCamera : public HelperTest {
 protected:
  HelpersFollowCamera() {
    player = world.createObject("drone");
    cam = world.createObject("camera");
    cam->transform().setPosition({0, 0, -10});
    follow = cam->addComponent<FollowCamera>();
  }
  Object* player = nullptr;
  Object* cam = nullptr;
  FollowCamera* follow = nullptr;
};

// The smoothing function is called directly, without a world, at 60 and at 30 frames a second, to
// show that the curve hardly depends on the frame length.
TEST_F(HelpersFollowCamera, SmoothingIsCriticallyDampedAndNeverOvershoots) {
  for (float dt : {1 / 60.0f, 1 / 30.0f}) {
    SCOPED_TRACE(dt);
    // The velocity v is kept for the whole run, since each call needs the speed that the last one
    // left behind.
    Vec3 p{0, 0, 0}, v;
    float last = 0, at1s = 0;
    for (int i = 1; i * dt <= 10 + 1e-4f; ++i) {
      p = FollowCamera::smoothDamp(p, {5, 0, 0}, v, 1, dt);
      ASSERT_GE(p.x, last - 1e-6f);
      ASSERT_LE(p.x, 5);
      last = p.x;
      // This picks the step that falls on one second, number 60 or number 30. The expected place
      // there is 5 (1 - 3 x 0.135), about 2.97.
      if (std::fabs(i * dt - 1) < 1e-4f) at1s = p.x;
    }
    // 5 (1 - (1 + 2t) e^(-2t)) at t = 1 s for a smoothing time of 1 s.
    EXPECT_NEAR(at1s, 5 * (1 - 3 * std::exp(-2.0f)), 0.05f);
    EXPECT_NEAR(p.x, 5, 1e-3);
  }
}

TEST_F(HelpersFollowCamera, FindsAPlayerByTagAndSettlesOnIt) {
  // The first frame runs while no object carries the tag, so the first search comes up empty and
  // the player has to be found by a later one.
  frames(1);
  player->setTag("Player");
  player->transform().setPosition({5, 2, 0});
  seconds(0.6f);
  ASSERT_EQ(follow->target.get(), player);  // found on a later search
  seconds(15);
  EXPECT_NEAR(cam->transform().position().x, 5, 1e-2);
  EXPECT_NEAR(cam->transform().position().y, 2, 1e-2);
  EXPECT_NEAR(cam->transform().position().z, -10, 1e-4);  // keeps its distance from the player
}

// The player runs 120 x 0.2 = 24 units right and then 12 left, far enough for the look-ahead to
// reach its full 3 units each way.
TEST_F(HelpersFollowCamera, LooksAheadWhileTheTargetRunsAndDriftsBackWhenItStops) {
  follow->target = Handle<Object>(player);
  follow->yPosRestriction = -1;
  // Enabled again with a target: remembers the offset in z.
  follow->setEnabled(false);
  follow->setEnabled(true);
  for (int i = 0; i < 120; ++i) {
    player->transform().translate({0.2f, 0, 0});
    frames(1);
  }
  EXPECT_FLOAT_EQ(follow->lookAheadPos.x, 3);
  for (int i = 0; i < 60; ++i) {
    player->transform().translate({-0.2f, 0, 0});
    frames(1);
  }
  EXPECT_FLOAT_EQ(follow->lookAheadPos.x, -3);
  seconds(2);
  // Two seconds at 0.5 units a second take the look-ahead from -3 to -2. The remaining 2 units
  // need another 4 s, which the 10 s wait below covers.
  EXPECT_NEAR(follow->lookAheadPos.x, -2, 0.02f);  // 0.5 units a second back towards centre
  seconds(10);
  EXPECT_NEAR(cam->transform().position().x, player->transform().position().x, 1e-2);

  player->transform().setPosition({0, -8, 0});
  seconds(5);
  EXPECT_NEAR(cam->transform().position().y, -1, 1e-4);  // held at its lowest
  follow->reset();
  EXPECT_EQ(cam->transform().position(), Vec3(0, 0, -10));
  // Following has to be switched off by reset(), or the next frames would pull the camera from its
  // starting place towards the player again.
  EXPECT_FALSE(follow->follow);
  frames(10);
  EXPECT_EQ(cam->transform().position(), Vec3(0, 0, -10));
}

class HelpersFollowPoints : public HelperTest {
 protected:
  // The balloon starts at (9, 9, 2), away from all the points, so a jump to the first one is
  // visible. The points lie at z = 7 to show that only x and y are taken from them.
  FollowPoints* path(std::vector<Vec2> spots, FollowPoints::TypeTravel travel) {
    Object* balloon = world.createObject("balloon");
    balloon->transform().setPosition({9, 9, 2});
    balloon->setActive(false);
    auto* f = balloon->addComponent<FollowPoints>();
    for (Vec2 s : spots) {
      Object* p = world.createObject("point");
      p->transform().setPosition({s.x, s.y, 7});
      f->points.emplace_back(p);
    }
    f->typeTravel = travel;
    f->onComplete = [this] { ++completions; };
    balloon->setActive(true);
    return f;
  }
  int completions = 0;
};

TEST_F(HelpersFollowPoints, ReachesEachPointInOrderAtItsSpeedFacingItsWay) {
  FollowPoints* f = path({{0, 0}, {3, 0}, {3, 4}}, FollowPoints::TypeTravel::Circle);
  Transform& t = f->object().transform();
  EXPECT_EQ(t.position(), Vec3(0, 0, 2));  // jumped to the first point, keeping its z
  std::vector<int> order;
  for (int i = 0; i < 60 * 3; ++i) {
    frames(1);
    // A target is recorded only when it changes. The list opens with 1 because the balloon was
    // already put on point 0 at activation.
    if (order.empty() || order.back() != f->currentWayPoint) order.push_back(f->currentWayPoint);
    ASSERT_FLOAT_EQ(t.position().z, 2);
    // The leg from (3, 0) to (3, 4) runs straight up, so the facing angle is 90 degrees. It is
    // read past the halfway height, when the turn is over.
    if (f->currentWayPoint == 2 && t.position().y > 2) {
      EXPECT_NEAR(t.eulerAngles().z, 90, 1);
    }
  }
  // 0 -> 3 takes 0.6 s and 3 -> (3, 4) 0.8 s at 5 units a second; then back round to the first.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
  // The way back from (3, 4) is 5 units and takes 1 s, so the round closes at 0.6 + 0.8 + 1.0 =
  // 2.4 s. A second round can't close within the 3 s run.
  EXPECT_EQ(completions, 1);
  EXPECT_GT(t.position().x, 0);  // travelled on from the first point towards the second
}

TEST_F(HelpersFollowPoints, RestartJumpsBackAndOnePointDoesNotMove) {
  FollowPoints* f = path({{0, 0}, {1, 0}}, FollowPoints::TypeTravel::Restart);
  f->followWithAngle = false;
  // One unit at 5 units a second takes 0.2 s, so by now the end has been reached once and the
  // balloon is back near the first point.
  seconds(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(f->object().transform().position().x, 0.2f);
  f->Stop();
  Vec3 held = f->object().transform().position();
  seconds(0.5f);
  EXPECT_EQ(f->object().transform().position(), held);
  f->Reset();
  // Reset() returns to the place held before activation, not to the first point of the path.
  EXPECT_EQ(f->object().transform().position(), Vec3(9, 9, 2));

  FollowPoints* lone = path({{5, 5}}, FollowPoints::TypeTravel::Circle);
  EXPECT_FALSE(lone->isPlay);
  seconds(0.5f);
  // A path of a single point does not start, so not even the jump to (5, 5) takes place.
  EXPECT_EQ(lone->object().transform().position(), Vec3(9, 9, 2));
}

class HelpersRespawn : public HelperTest {
 protected:
  // Without gravity a crate moves only when a test moves it, which keeps the expected positions
  // simple.
  HelpersRespawn() { PhysicsSystem::of(world).setGravity({0, 0}); }
  // The tilt of 15 degrees and the red colour differ from the defaults, so a respawn that restored
  // default values would be noticed.
  RespawnInStartPosition* crate(const std::string& name, Vec2 at, Object* spots = nullptr) {
    Object* o = world.createObject(name);
    o->transform().setPosition({at.x, at.y, 0});
    o->transform().setLocalEulerAngles({0, 0, 15});
    o->setActive(false);
    o->addComponent<SpriteRenderer>()->color = Color(1, 0, 0, 1);
    o->addComponent<Body2D>();
    o->addComponent<BoxCollider2D>();
    auto* r = o->addComponent<RespawnInStartPosition>();
    if (spots) r->checkStartPosition = Handle<Object>(spots);
    return r;
  }
};

TEST_F(HelpersRespawn, AKnockedObjectComesBackStoppedAfterItsTime) {
  auto* r = crate("box", {0, 0});
  r->object().setActive(true);
  auto* body = r->object().getComponent<Body2D>();
  auto* sprite = r->object().getComponent<SpriteRenderer>();
  r->object().transform().setPosition({3, 0, 0});
  r->object().transform().setLocalEulerAngles({0, 0, 70});
  body->setVelocity({1, 0});
  seconds(4.9f);
  // Starting at 3 and drifting at one unit a second, the box is near 7.9 by now and still fully
  // visible, as its 5 s are not up.
  EXPECT_GT(r->object().transform().position().x, 5);
  EXPECT_EQ(sprite->color.a, 1);
  seconds(0.3f);  // past 5 s: fading out
  EXPECT_LT(sprite->color.a, 1);
  seconds(0.3f);
  EXPECT_NEAR(r->object().transform().position().x, 0, 1e-3);
  EXPECT_NEAR(r->object().transform().localEulerAngles().z, 15, 1e-3);
  // The velocity has to be cleared too, otherwise the box would drift off its place again at once.
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
  seconds(0.4f);
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 1));  // faded back to its own colour
  EXPECT_EQ(r->timeElapsed, 0);
}

TEST_F(HelpersRespawn, WaitsFadedWhileTheDroneSitsOnItsSpotAndBringsItsChildren) {
  Object* spots = world.createObject("spots");
  Object* spot = world.createObject("spot", spots);
  spot->transform().setPosition({0, 0, 0});
  auto* r = crate("box", {0, 0}, spots);
  auto* lid = crate("lid", {0, 1.5f});
  r->childs.emplace_back(lid);
  // The lid is activated before the box that lists it in childs, and once the box is active too
  // the lid must be marked as a child.
  lid->object().setActive(true);
  r->object().setActive(true);
  EXPECT_TRUE(lid->imChild);
  ASSERT_EQ(r->checkers.size(), 1u);

  Object* drone = world.createObject("drone");
  drone->setTag("Dron");
  drone->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  drone->transform().setPosition({0, 0, 0});
  r->object().transform().setPosition({4, 0, 0});
  lid->object().transform().setPosition({4, 1.5f, 0});
  // Six seconds are well past the 5 s and the fade-out, so only the occupied spot can be holding
  // the box back. Box and lid are both invisible but have not moved.
  seconds(6);
  EXPECT_NEAR(r->object().transform().position().x, 4, 1e-3);  // waiting: the spot is taken
  EXPECT_EQ(r->object().getComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(lid->object().getComponent<SpriteRenderer>()->color.a, 0);  // the child stays faded
  EXPECT_NEAR(lid->object().transform().position().x, 4, 1e-3);

  drone->transform().setPosition({10, 10, 0});
  seconds(0.6f);
  EXPECT_NEAR(r->object().transform().position().x, 0, 1e-3);
  EXPECT_NEAR(lid->object().transform().position().y, 1.5f, 1e-3);  // brought back with it
  EXPECT_NEAR(lid->object().transform().position().x, 0, 1e-3);

  r->object().transform().setPosition({2, 0, 0});
  // After 5.2 s the box is partway through its fade. resetComponent() has to end that routine as
  // well as restore place and colour, or the routine would go on changing them afterwards.
  seconds(5.2f);
  r->resetComponent();
  EXPECT_EQ(r->object().transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(r->object().getComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));
  EXPECT_FALSE(r->isRoutineRunning("respawnAnimation"));
}

}  // namespace
}  // namespace vb::test
