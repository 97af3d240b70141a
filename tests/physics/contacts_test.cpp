/*
 * Runs small scenes through the world's frame loop and compares the contact callbacks reaching a
 * ContactLog, as text and in exact order, with an expected list. The table at the top builds a
 * fresh world for each combination; the fixture cases share one world and one line list, cleared
 * between phases so that a comparison covers just the steps since. Contacts are worked out inside
 * runFrame, so a change to a transform, body or collider made between frames shows in the lines
 * after the next one. Several cases also change the scene from inside a callback, through the
 * log's react hook, to pin down what the rest of that step still reports.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "tests/physics/fixtures.h"

namespace vb::test {
namespace {

using Lines = std::vector<std::string>;

// None means that the object gets no Body2D at all, while Static gives it a body of static type.
// The table needs both, because two static bodies still make a trigger pair and two bodiless
// colliders do not.
enum class Kind { Dynamic, Kinematic, Static, None };

const char* name(Kind k) {
  switch (k) {
    case Kind::Dynamic:
      return "dynamic";
    case Kind::Kinematic:
      return "kinematic";
    case Kind::Static:
      return "static";
    default:
      return "bodiless";
  }
}

// Two overlapping boxes of these kinds, one step: what each side hears.
Lines firstStep(Kind ka, Kind kb, bool trigger) {
  World world;
  PhysicsSystem::of(world).setGravity({0, 0});
  Lines lines;
  auto place = [&](const std::string& n, Kind k, float x) {
    Object* o = world.createObject(n);
    o->transform().setPosition({x, 0, 0});
    if (k != Kind::None) {
      auto* b = o->addComponent<Body2D>();
      b->bodyType = k == Kind::Dynamic     ? BodyType::Dynamic
                    : k == Kind::Kinematic ? BodyType::Kinematic
                                           : BodyType::Static;
    }
    o->addComponent<BoxCollider2D>();
    auto* log = o->addComponent<ContactLog>();
    log->label = n;
    log->lines = &lines;
    return o;
  };
  // Creation order matters: a is made before b, so a's line is expected first in the result.
  Object* a = place("a", ka, 0);
  place("b", kb, 0.5f);
  // One trigger side is enough to make the whole pair a trigger pair; b stays solid in both
  // variants.
  a->getComponent<BoxCollider2D>()->isTrigger = trigger;
  world.runFrame(kStep);
  return lines;
}

// Covers 4 x 4 kinds, each solid and as a trigger, 32 scenes in all. As triggers, 15 of the 16
// pairs report, all but bodiless against bodiless. As solids, 7 of the 16 do: four with a dynamic,
// four with b dynamic, less the one counted twice.
TEST(ContactTable, BodyKindPairsAndTriggerOrSolid) {
  const Kind kinds[] = {Kind::Dynamic, Kind::Kinematic, Kind::Static, Kind::None};
  for (Kind ka : kinds) {
    for (Kind kb : kinds) {
      for (bool trigger : {false, true}) {
        SCOPED_TRACE(std::string(name(ka)) + " vs " + name(kb) + (trigger ? ", trigger" : ", solid"));
        Lines expected;
        if (trigger) {
          // Our own trigger pass: every pair in which at least one side has a body.
          if (ka != Kind::None || kb != Kind::None) expected = {"a:triggerEnter:b", "b:triggerEnter:a"};
        } else if (ka == Kind::Dynamic || kb == Kind::Dynamic) {
          expected = {"a:collisionEnter:b", "b:collisionEnter:a"};
        }
        // For the silent combinations expected stays empty, so a stray callback fails the test
        // just as a lost one does.
        EXPECT_EQ(firstStep(ka, kb, trigger), expected);
      }
    }
  }
}

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, KinematicTriggerMovedByItsTransformEntersStaysAndExits) {
  BodyType kinematic = BodyType::Kinematic;
  Object* sponge = make("sponge", {-3, 0}, &kinematic);
  circle(sponge, 0.5f, true);
  logOn(sponge, "sponge");
  Object* dirt = staticAt("dirt", {0, 0});
  box(dirt, {1, 1}, true);
  logOn(dirt, "dirt");

  // The sponge's edge is at -2.5 and the dirt begins at -0.5, so this step must report nothing.
  step();
  EXPECT_TRUE(lines.empty());
  sponge->transform().setPosition({0.2f, 0, 0});
  // Two steps on purpose: the first gives the enter and the second the stay, and neither may give
  // both.
  step(2);
  EXPECT_EQ(lines, (Lines{"sponge:triggerEnter:dirt", "dirt:triggerEnter:sponge", "sponge:triggerStay:dirt",
                          "dirt:triggerStay:sponge"}));
  lines.clear();
  sponge->transform().setPosition({3, 0, 0});
  // The exit belongs to the first of these steps. The second would show an exit told twice.
  step(2);
  EXPECT_EQ(lines, (Lines{"sponge:triggerExit:dirt", "dirt:triggerExit:sponge"}));
}

TEST_F(ContactsTest, SolidContactEntersStaysAndExitsWithNormalAndImpactVelocity) {
  physics->setGravity({0, -10});
  // The floor's top lies at y = 0 and the ball's lowest point at 0.505 - 0.5 = 0.005. At 3 units a
  // second a 0.02 second step covers 0.06, so the ball lands within the first step.
  Object* ball = dynamicAt("ball", {0, 0.505f});
  circle(ball, 0.5f);
  auto* ballLog = logOn(ball, "ball");
  Object* floor = staticAt("floor", {0, -0.5f});
  box(floor, {10, 1});
  auto* floorLog = logOn(floor, "floor");
  ball->getComponent<Body2D>()->setVelocity({0, -3});

  step();
  ASSERT_EQ(lines, (Lines{"ball:collisionEnter:floor", "floor:collisionEnter:ball"}));
  // A reference into the log, which overwrites lastCollision at every solid callback. It has to be
  // read before the next step.
  const Collision& hit = ballLog->lastCollision;
  EXPECT_EQ(hit.collider, floor->getComponent<Collider>());
  EXPECT_EQ(hit.body, nullptr) << "the floor has no body";
  EXPECT_EQ(hit.ownBody, ball->getComponent<Body2D>());
  // Kept as a copy past the callback, the geometry is still there.
  EXPECT_NEAR(hit.normal().y, 1, 1e-4) << "from the floor towards the ball";
  EXPECT_GE(hit.pointCount(), 1);
  EXPECT_NEAR(hit.point(0).y, 0, 0.02);
  // The velocity is the other side's minus one's own: 0 - (-3) = 3 for the ball and -3 for the
  // floor. The tolerance leaves room for the 10 * 0.02 = 0.2 that gravity can add in one step.
  EXPECT_NEAR(hit.relativeVelocity().y, 3, 0.3) << "the floor seen from the falling ball, before the bounce";
  EXPECT_NEAR(floorLog->lastCollision.normal().y, -1, 1e-4) << "the other side sees it mirrored";
  EXPECT_NEAR(floorLog->lastCollision.relativeVelocity().y, -3, 0.3);
  lines.clear();
  step();
  EXPECT_EQ(lines, (Lines{"ball:collisionStay:floor", "floor:collisionStay:ball"}));
  // Resting long enough to fall asleep: stay still comes every step.
  step(60);
  // Asserted rather than expected, because the stay lines below say nothing about sleeping bodies
  // if the ball is still awake after these 1.2 seconds.
  ASSERT_FALSE(ball->getComponent<Body2D>()->isAwake());
  lines.clear();
  step();
  EXPECT_EQ(lines, (Lines{"ball:collisionStay:floor", "floor:collisionStay:ball"}));
  lines.clear();
  // Moving a sleeping body by its transform must still end the contact on the next step.
  ball->transform().setPosition({0, 5, 0});
  step();
  EXPECT_EQ(lines, (Lines{"ball:collisionExit:floor", "floor:collisionExit:ball"}));
}

TEST_F(ContactsTest, EventsOfOneStepComeInCreationOrderAndADisabledColliderIsDroppedAfterItsPair) {
  BodyType kinematic = BodyType::Kinematic;
  Object* bone = make("bone", {0, 0}, &kinematic);
  // With radius 2 at the same spot, the circle overlaps all three unit boxes at once, so three
  // pairs are due in the same step.
  auto* boneCollider = circle(bone, 2, true);
  auto* boneLog = logOn(bone, "bone");
  for (const char* n : {"x", "y", "z"}) {
    Object* item = staticAt(n, {0, 0});
    box(item);
    logOn(item, n);
  }
  // The bone knocks loose one item only.
  boneLog->react = [&](const std::string& kind, Collider&) {
    // This runs right after the bone's own line is written and before x has been told. The enter
    // therefore still goes out to x, and the exit of the pair follows within the same step.
    if (kind == "triggerEnter") boneCollider->setEnabled(false);
  };
  step();
  EXPECT_EQ(lines, (Lines{"bone:triggerEnter:x", "x:triggerEnter:bone", "bone:triggerExit:x", "x:triggerExit:bone"}))
      << "x, the other side of the pair, is still told; y and z never hear of the bone";
  lines.clear();
  // A second step shows that the exit is not repeated and that y and z do not enter late.
  step();
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactsTest, ADestroyedOtherSideIsStillToldAndLeavesWithAnExitWhileOneWaitingToBeDestroyedStartsNothing) {
  Object* glass = staticAt("glass", {0, 0});
  box(glass, {4, 4}, true);
  auto* glassLog = logOn(glass, "glass");
  std::vector<Object*> drops;
  for (const char* n : {"d1", "d2"}) {
    // Both drops sit at the same point and are solid, so they overlap each other as well as the
    // glass. The expected list holds no collision line for them: d2 is waiting for destruction
    // before such a contact is told.
    Object* d = dynamicAt(n, {0, 0});
    circle(d, 0.2f);
    logOn(d, n);
    drops.push_back(d);
  }
  glassLog->react = [&](const std::string& kind, Collider& other) {
    if (kind == "triggerEnter") {
      // The object outlives this call. Its log still receives the enter of the pair being
      // reported, and the removal comes at the end of the frame.
      other.object().destroy();
      drops[1]->destroy();  // waiting to be destroyed: never enters
    }
  };
  step();
  EXPECT_EQ(lines, (Lines{"glass:triggerEnter:d1", "d1:triggerEnter:glass", "glass:triggerExit:d1"}))
      << "d1's exit is told to the glass at the end of the frame that destroyed it; d2 was never in";
  lines.clear();
  step(2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactsTest, ShowingDisablingHidingAndDestroyingWhileOverlapping) {
  Object* zone = staticAt("zone", {0, 0});
  auto* zoneBox = box(zone, {2, 2}, true);
  logOn(zone, "zone");
  Object* item = dynamicAt("item", {0, 0});
  circle(item);
  logOn(item, "item");
  // Hidden before any step has run, so the overlap exists from the start but has never been
  // reported.
  zone->setActive(false);
  step();
  EXPECT_TRUE(lines.empty());

  zone->setActive(true);
  EXPECT_TRUE(lines.empty()) << "nothing before the next step";
  step();
  EXPECT_EQ(lines, (Lines{"zone:triggerEnter:item", "item:triggerEnter:zone"}));

  lines.clear();
  // Disabling the collider leaves both objects active, so both sides hear the exit, unlike the
  // hiding and destroying below.
  zoneBox->setEnabled(false);
  step();
  EXPECT_EQ(lines, (Lines{"zone:triggerExit:item", "item:triggerExit:zone"}));

  lines.clear();
  zoneBox->setEnabled(true);
  step();
  // One step has passed since the collider came back, which gives the enter. The next one gives
  // the exit straight away, with no stay in between.
  item->setActive(false);
  step();
  EXPECT_EQ(lines, (Lines{"zone:triggerEnter:item", "item:triggerEnter:zone", "zone:triggerExit:item"}))
      << "a hidden object's own components hear nothing";

  lines.clear();
  item->setActive(true);
  step();
  // Showing the item again started a new pair with its own enter. Destroying ends it as hiding
  // does: the zone is told and the item is not.
  item->destroy();
  world.runFrame(kStep);
  EXPECT_EQ(lines, (Lines{"zone:triggerEnter:item", "item:triggerEnter:zone", "zone:triggerExit:item"}));
  lines.clear();
  step();
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactsTest, DeltaTimeInContactCallbacksIsThePhysicsStep) {
  Object* zone = staticAt("zone", {0, 0});
  auto* zoneBox = box(zone, {2, 2}, true);
  auto* zoneLog = logOn(zone, "zone");
  Object* item = dynamicAt("item", {0, 0});
  circle(item);
  std::vector<float> seen;
  zoneLog->react = [&](const std::string&, Collider&) { seen.push_back(world.time().deltaTime); };
  // A frame of 0.033 seconds differs from the 0.02 second physics step, so a callback that saw the
  // frame's time would be caught.
  const float frame = 1 / 30.0f;
  world.runFrame(frame);
  zoneBox->setEnabled(false);
  world.runFrame(frame);  // the exit comes in this frame's steps
  zoneBox->setEnabled(true);
  world.runFrame(frame);
  item->destroy();
  world.runFrame(frame);  // this exit comes with the destroy at the end of the frame, outside any step
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "zone:triggerEnter:item");
  // Frames and steps do not line up here, so the number of stay lines is left open. Only the first
  // line, the last line and the count of exits are fixed.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone:triggerExit:item"), 2);
  EXPECT_EQ(lines.back(), "zone:triggerExit:item");
  // The zone has the only log and react runs once for each line, so seen must have as many entries
  // as lines, each equal to the fixed step.
  EXPECT_EQ(seen, std::vector<float>(lines.size(), world.time().fixedDeltaTime));
  EXPECT_FLOAT_EQ(world.time().deltaTime, frame) << "the frame's time again once the callbacks are over";
}

TEST_F(ContactsTest, TypeSwitchAndTriggerSwitchInsideCallbacks) {
  physics->setGravity({0, -10});
  // The box's underside starts 0.51 - 0.5 = 0.01 above the ground. At 2 units a second one step
  // covers 0.04, enough to touch.
  Object* balloon = dynamicAt("balloon", {0, 0.51f});
  auto* balloonBox = box(balloon);
  auto* log = logOn(balloon, "balloon");
  Object* ground = staticAt("Ground", {0, -0.5f});
  box(ground, {10, 1});
  auto* body = balloon->getComponent<Body2D>();
  log->react = [&](const std::string& kind, Collider&) {
    // Without this check the exit and trigger events caused by the switch would run it again.
    if (kind == "collisionEnter") {
      body->setType(BodyType::Static);
      balloonBox->setTrigger(true);
    }
  };
  body->setVelocity({0, -2});
  step();
  ASSERT_EQ(lines, (Lines{"balloon:collisionEnter:Ground"}));
  EXPECT_EQ(body->currentMass(), 0) << "static from the callback on";
  lines.clear();
  Vec2 resting = body->position();
  // The first step ends the solid pair and starts the trigger pair, and the other two each add a
  // stay.
  step(3);
  EXPECT_EQ(lines, (Lines{"balloon:collisionExit:Ground", "balloon:triggerEnter:Ground", "balloon:triggerStay:Ground",
                          "balloon:triggerStay:Ground"}))
      << "the solid pair ends, and a static trigger still meets a bodiless ground";
  // Exact equality is meant: gravity is still on, and a static body must not move at all.
  EXPECT_EQ(body->position(), resting);
}

TEST_F(ContactsTest, ASolidColliderTurnedIntoATriggerAndBack) {
  Object* a = dynamicAt("a", {0, 0});
  auto* ab = box(a);
  logOn(a, "a");
  // The centres are 0.9 apart and the boxes 1 wide, so they overlap by 0.1 and collide in the
  // first step. That enter is cleared away below.
  Object* b = dynamicAt("b", {0.9f, 0});
  box(b);
  step();
  lines.clear();
  ab->isTrigger = true;  // a plain field write is taken up before the next step
  step();
  EXPECT_EQ(lines, (Lines{"a:collisionExit:b", "a:triggerEnter:b"}));
  lines.clear();
  ab->isTrigger = false;
  step();
  // In both directions the collision line comes before the trigger line, so turning back reports
  // the new contact ahead of the old one's exit.
  EXPECT_EQ(lines, (Lines{"a:collisionEnter:b", "a:triggerExit:b"}));
}

TEST_F(ContactsTest, AChildColliderReportsToItsObjectAndToItsBodysObject) {
  Object* vacuum = dynamicAt("vacuum", {0, 0});
  logOn(vacuum, "vacuum");
  // The nozzle has no body of its own, so its collider belongs to the body on its parent. At local
  // x = 1 it lies on the creature.
  Object* nozzle = world.createObject("nozzle", vacuum);
  nozzle->transform().setLocalPosition({1, 0, 0});
  auto* nozzleBox = box(nozzle, {0.5f, 0.5f}, true);
  logOn(nozzle, "nozzle");
  Object* creature = staticAt("creature", {1, 0});
  circle(creature, 0.2f);
  step();
  EXPECT_EQ(nozzleBox->attachedBody(), vacuum->getComponent<Body2D>());
  // One contact gives two lines: first for the object holding the collider, then for the one
  // holding the body.
  EXPECT_EQ(lines, (Lines{"nozzle:triggerEnter:creature", "vacuum:triggerEnter:creature"}));
}

TEST_F(ContactsTest, AReparentedChildColliderMovesToItsNewBody) {
  Object* left = dynamicAt("left", {-5, 0});
  Object* right = dynamicAt("right", {5, 0});
  Object* paw = world.createObject("paw", left);
  auto* c = circle(paw, 0.5f);
  step();
  EXPECT_EQ(c->attachedBody(), left->getComponent<Body2D>());
  // With false the paw keeps its local position, so it jumps from the left body's place to the
  // right one's at (5, 0).
  paw->setParent(right, false);
  step();
  EXPECT_EQ(c->attachedBody(), right->getComponent<Body2D>());
  EXPECT_EQ(Physics2D::overlapPoint({5, 0}), c);
  // Without the second argument the paw keeps its place in the world, which is why the point query
  // below still finds it at (5, 0).
  paw->setParent(nullptr);
  step();
  EXPECT_EQ(c->attachedBody(), nullptr) << "static on its own at the root";
  EXPECT_EQ(Physics2D::overlapPoint({5, 0}), c);
}

TEST_F(ContactsTest, BouncinessCombinesAsTheLargerOfTheTwo) {
  physics->setGravity({0, -10});
  for (float bounce : {0.0f, 1.0f}) {
    SCOPED_TRACE(bounce);
    Object* ball = dynamicAt("ball", {0, 0.6f});
    circle(ball, 0.5f)->bounciness = bounce;
    Object* floor = staticAt("floor", {0, -0.5f});
    // The larger value counts: max(0, 0.2) = 0.2 in the first pass and max(1, 0.2) = 1 in the
    // second.
    box(floor, {10, 1})->bounciness = 0.2f;
    auto* b = ball->getComponent<Body2D>();
    b->setVelocity({0, -5});
    // The gap is 0.1 and the ball covers about that much in one step, so three steps hold the hit
    // and little of the flight after it.
    step(3);
    // It hits at about 5.1 units a second; the floor's 0.2 wins over the ball's 0.
    if (bounce == 0)
      EXPECT_NEAR(b->velocity().y, 0.2f * 5.1f - 0.2f, 0.3f);
    else
      EXPECT_GT(b->velocity().y, 4.5f);
    ball->destroy();
    floor->destroy();
    // No frame runs between the passes, so the destroyed pair has to be removed here or it would
    // still be in the world when the next ball is placed.
    world.flushDestroys();
  }
}

TEST_F(ContactsTest, EachColliderOfAnObjectIsItsOwnPartner) {
  BodyType kinematic = BodyType::Kinematic;
  Object* vacuum = make("vacuum", {0, 0}, &kinematic);
  auto* zone = circle(vacuum, 3, true);
  auto* nozzle = box(vacuum, {0.5f, 0.5f}, true);
  // The small box spans x from 1.75 to 2.25 and the large circle reaches to 3, so both cover the
  // creature at x = 2.
  nozzle->offset = {2, 0};
  Object* creature = staticAt("creature", {2, 0});
  circle(creature, 0.2f);
  std::vector<Collider*> seen;
  auto* log = logOn(creature, "creature");
  log->react = [&](const std::string& kind, Collider& other) {
    if (kind == "triggerEnter") seen.push_back(&other);
  };
  step();
  // Two enters, one for each collider, in the order in which the colliders were added.
  EXPECT_EQ(seen, (std::vector<Collider*>{zone, nozzle}));
}

}  // namespace
}  // namespace vb::test
