/*
 * Drives an Animator through a hand-written state file and reads the outcome mostly from the
 * objects it animates. The shared fixture builds a small object tree whose child names match the
 * track paths, then gives the parsed controller to the animator on the parent. Time advances in
 * world frames of fixed length, so the expected values can be worked out from the keys. The last
 * test does without the fixture and takes its controller inline from scene text, faults included.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/register.h"
#include "engine/anim/tint_targets.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_file.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

// Something with a colour, standing in for a sprite or a UI image.
class Swatch : public Component {
  VB_COMPONENT(Swatch, Component)
 public:
  Color color;
};

}  // namespace

VB_REFLECT(Swatch) {}

namespace {

// A fade overlay and a pet: "fade" darkens the overlay, then hides it and goes
// back to "idle"; "milk" lifts the cup while looping, "donut" waits for a trigger,
// "full" is entered while the boolean "full" holds.
const char* kPetStates = R"({
  "default": "idle",
  "states": {
    "idle": {},
    "fade": {
      "duration": 1, "next": "idle",
      "tracks": [
        { "property": "color", "path": "overlay", "keys": [[0, "#00000000"], [0.5, "#000000FF"], [1, "#00000000"]] },
        { "property": "active", "path": "overlay", "keys": [[0, true], [1, false]] }
      ]
    },
    "milk": {
      "loop": true,
      "tracks": [
        { "property": "position", "path": "cup", "keys": [[0, [0, 0]], [1, [0, 2]]] },
        { "property": "rotation", "path": "cup", "keys": [[0, 0], [1, 90]] },
        { "property": "scale", "path": "cup", "keys": [[0, 1], [1, [2, 3]]] }
      ],
      "transitions": [ { "to": "donut", "trigger": "eat" }, { "to": "full", "bool": "full" } ]
    },
    "donut": { "tracks": [ { "property": "alpha", "path": "overlay", "keys": [[0, 0.25]] } ] },
    "full": {}
  }
})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This getter and setter pair is how "color" and "alpha" tracks reach a Swatch, a type known
    // only to this test.
    addTintTarget<Swatch>([](const Swatch& s) { return s.color; }, [](Swatch& s, Color c) { s.color = c; });
    Object* pet = world.createObject("pet");
    overlay = world.createObject("overlay", pet)->addComponent<Swatch>();
    cup = world.createObject("cup", pet);
    // The start position differs from the keys on purpose: x and y must be overwritten by the
    // "position" track, while z has to survive, since the keys hold only two numbers.
    cup->transform().setLocalPosition({5, 5, -1});
    animator = pet->addComponent<Animator>();
    std::vector<std::string> problems;
    animator->setController(
        AnimatorController::parse(nlohmann::json::parse(kPetStates), "animators/pet.json", problems));
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  World world;
  Animator* animator = nullptr;
  Swatch* overlay = nullptr;
  Object* cup = nullptr;
};

TEST_F(AnimatorTest, PlaysKeyedPropertiesAndMovesOnAtTheEnd) {
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_EQ(animator->layerIndex("Default"), 0);
  animator->play("fade", animator->layerIndex("Default"), 0);
  EXPECT_EQ(overlay->color.a, 0) << "the first key applies at once";
  // 30 frames of 1/60 s reach 0.5 s, the middle key, where the overlay is fully opaque.
  runFrames(world, 30);
  EXPECT_NEAR(overlay->color.a, 1, 1e-3);
  EXPECT_TRUE(overlay->object().activeSelf());
  // The second half reaches the 1 s duration: the last "active" key hides the overlay and "next"
  // leads to "idle", which has no tracks and so leaves it hidden.
  runFrames(world, 30);
  EXPECT_FALSE(overlay->object().activeSelf()) << "hidden by the active key at 1 s";
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, LoopsAndStartsFromANormalizedTime) {
  // "milk" gives no duration, so its last key makes it 1 s long and 0.5 means 0.5 s in. Halfway
  // between the keys, y is 1, the angle 45 and the scale (1.5, 2).
  animator->play("milk", 0, 0.5f);
  Transform& t = cup->transform();
  EXPECT_EQ(t.localPosition(), (Vec3{0, 1, -1})) << "z is kept";
  EXPECT_NEAR(t.localEulerAngles().z, 45, 1e-3);
  EXPECT_EQ(t.localScale(), (Vec3{1.5f, 2, 1}));
  // One more second is one full loop. The pose repeats, but the normalized time keeps counting
  // loops, so it reads 1.5 and not 0.5.
  runFrames(world, 60);
  EXPECT_NEAR(t.localPosition().y, 1, 1e-3) << "one loop later, the same place";
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3);
  EXPECT_EQ(animator->currentState(), "milk");
}

TEST_F(AnimatorTest, TriggersAndBooleansTakeTransitions) {
  animator->play("milk");
  animator->setBool("full", false);
  world.runFrame(kDt);
  EXPECT_EQ(animator->currentState(), "milk");
  animator->setTrigger("eat");
  // Setting a trigger changes nothing by itself in this test's terms; the frame that follows takes
  // the transition and applies the single 0.25 alpha key of "donut".
  world.runFrame(kDt);
  EXPECT_EQ(animator->currentState(), "donut");
  EXPECT_FLOAT_EQ(overlay->color.a, 0.25f);
  // Back in the state that waits for "eat": a trigger still set would send it to "donut" again in
  // the next frame.
  animator->play("milk");
  world.runFrame(kDt);
  EXPECT_EQ(animator->currentState(), "milk") << "the trigger was used up";
  animator->setBool("full", true);
  world.runFrame(kDt);
  EXPECT_EQ(animator->currentState(), "full");
}

TEST_F(AnimatorTest, UnknownStateWarnsAndPlaysNothing) {
  animator->play("milk");
  runFrames(world, 10);
  Vec3 before = cup->transform().localPosition();
  // Collects warnings from here on, so the two lines expected below can come only from the two bad
  // calls.
  LogLines warnings;
  animator->play("glasses", 0, 0);
  animator->play("milk", 3, 0);
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_EQ(warnings.lines[0], "animator on 'pet' (animators/pet.json): no state 'glasses'");
  EXPECT_EQ(warnings.lines[1], "animator on 'pet' (animators/pet.json): no layer 3 to play 'milk'");
  EXPECT_EQ(animator->currentState(), "milk");
  EXPECT_EQ(cup->transform().localPosition(), before);
}

TEST_F(AnimatorTest, EnablingStartsOverFromTheDefaultState) {
  animator->play("milk");
  runFrames(world, 5);
  // Switching the object off and on again must drop the "milk" state it was in.
  animator->object().setActive(false);
  animator->object().setActive(true);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST(AnimatorFileTest, SceneWritesStatesInlineAndBadOnesAreNamed) {
  registerAnimComponents();
  World world;
  LoadReport report;
  LogLines errors(LogLevel::Error);
  auto roots = readSceneText(world, "scenes/test.json", R"({ "objects": [
    { "name": "fade", "components": [ { "type": "Animator", "speed": 2, "controller": {
        "default": "fade",
        "states": { "fade": { "duration": 1, "tracks": [ { "property": "scale", "keys": [[0, 1], [1, 3]] } ] },
                    "broken": { "tracks": [ { "property": "wobble", "keys": [[0, 1]] } ],
                                "transitions": [ { "to": "nowhere", "trigger": "t" } ] } } } } ] }
  ] })",
                             report);
  ASSERT_EQ(roots.size(), 1u);
  // Reading only yields the root objects; the world takes ownership of this one here, before its
  // animator is looked at.
  Object* fade = world.adopt(std::move(roots[0]), nullptr, world.activeSceneId());
  auto* a = fade->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(), "fade");
  // 0.25 s at speed 2 is 0.5 s of state time, halfway from scale 1 to 3.
  world.runFrame(0.25f);
  EXPECT_NEAR(fade->transform().localScale().x, 2, 1e-4) << "speed 2";
  // The faults in "broken" are reported one line each, track first and then transition, and do not
  // keep "fade" from playing. Tracks are numbered from 0.
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(errors.lines[0],
            "scenes/test.json (inline animator): state 'broken' track 0: unknown property 'wobble' "
            "(position, scale, rotation, color, alpha or active)");
  EXPECT_EQ(errors.lines[1],
            "scenes/test.json (inline animator): layer 'Default' state 'broken': goes to 'nowhere', which is not a "
            "state");
}

}  // namespace
}  // namespace vb::test
