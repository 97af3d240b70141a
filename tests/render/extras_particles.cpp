// Particle systems: lifetimes, emission by rate, bursts and distance, play, stop,
// clear and hiding, child systems, simulation space, motion, copies and scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_register.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"

namespace vb {
namespace {

// Runs particle systems in a World by steps of 1/60 s and checks particle counts, positions and
// play state after a known number of steps. Most tests take a system that emits nothing by itself,
// set the fields under test, call play and run frames before they read anything. Emission and
// ageing happen in frames, while the tests expect hiding, stop and clear to take effect at once.
// No world is shared: a fixture test gets a new one, and the table and seed tests build their own.
constexpr float kFrame = 1 / 60.0f;

// A system that emits only what a test asks for: no rate, nothing on show.
ParticleSystem* quietSystem(World& world, const std::string& name = "fx", Object* parent = nullptr) {
  auto* ps = world.createObject(name, parent)->addComponent<ParticleSystem>();
  ps->playOnShow = false;
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  // The longest run in these tests is a few seconds, so at 100 s no particle dies unless the test
  // shortens the lifetime, and the count equals what was emitted.
  ps->startLifetime = 100;
  return ps;
}

void frames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.runFrame(kFrame);
}

class ParticlesTest : public ::testing::Test {
 protected:
  // This member hides the free function of the same name, so the call inside must be qualified
  // with vb:: to be found.
  ParticleSystem* quietSystem(const std::string& name = "fx", Object* parent = nullptr) {
    return vb::quietSystem(world, name, parent);
  }
  // One burst at time 0 in a single cycle of 0.2 s, which is 12 frames. Running longer adds no
  // particles; only another play fires the burst again.
  ParticleSystem* burstSystem(int count, FloatRange lifetime) {
    ParticleSystem* ps = quietSystem();
    ps->bursts = {ParticleBurst{0, count}};
    ps->startLifetime = lifetime;
    ps->looping = false;
    ps->duration = 0.2f;
    return ps;
  }
  void frames(int n) { vb::frames(world, n); }
  World world;
};

// A particle ages by one frame time each frame, from the frame it is born in.
TEST_F(ParticlesTest, EveryParticleLivesExactlyItsLifetime) {
  // 0.51 lies between 30 frames (0.5 s) and 31 frames (0.5167 s), so rounding in the summed frame
  // times cannot move the death to another frame.
  ParticleSystem* ps = burstSystem(10, 0.51f);
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 10);
  frames(29);  // 0.5 s
  EXPECT_EQ(ps->particleCount(), 10);
  frames(1);  // 0.5167 s
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, LifetimesDrawnFromARangeEndWithinIt) {
  ParticleSystem* ps = burstSystem(200, FloatRange(0.2f, 0.6f));
  ps->play();
  frames(11);  // 0.183 s: nobody is old enough to die
  EXPECT_EQ(ps->particleCount(), 200);
  int previous = 200;
  bool someDiedMidway = false;
  // f counts frames since play, and f / 60 is the age of the burst. With nothing emitted after the
  // first frame, the count may only fall or stay.
  for (int f = 12; f <= 36; ++f) {  // up to 0.6 s
    frames(1);
    EXPECT_LE(ps->particleCount(), previous);
    // Frame 24 is 0.4 s, the middle of the range from 0.2 to 0.6. With 200 lifetimes spread over
    // it, some have ended and some have not.
    if (f == 24) someDiedMidway = ps->particleCount() > 0 && ps->particleCount() < 200;
    previous = ps->particleCount();
  }
  EXPECT_TRUE(someDiedMidway);
  // Frame 36 is 0.6 s, right on the upper end, where rounding could keep a particle alive. The
  // check for none left waits for frame 37.
  frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, NonLoopingSystemPlaysUntilItsLastParticleDies) {
  ParticleSystem* ps = burstSystem(5, 0.51f);
  ps->play();
  // 13 frames are 0.2167 s. The cycle is over, so emission has ended, but the burst lives to 0.51
  // s and keeps the system playing.
  frames(13);  // past the 0.2 s cycle
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  frames(18);  // 0.5167 s: the burst has died
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticlesTest, StopEndsEmissionAndLeavesParticlesToDie) {
  ParticleSystem* ps = quietSystem();
  // 60 a second is one particle a frame. The tolerance of 1 below allows for a fraction still
  // waiting at either end.
  ps->rateOverTime = 60;
  ps->startLifetime = 0.51f;
  ps->play();
  frames(10);
  int alive = ps->particleCount();
  EXPECT_NEAR(alive, 10, 1);
  ps->stop();
  // An explicit stop ends playing at once even with live particles, unlike a cycle that runs out.
  // isAlive is the question that still counts the particles.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  // The oldest particle is now 15 frames old, 0.25 s, so none can die yet and any change in the
  // count would be new emission.
  frames(5);
  EXPECT_EQ(ps->particleCount(), alive);
  // That makes 35 frames since the stop, 0.583 s, which is past 0.51 s even for the particle born
  // last.
  frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticlesTest, RateEmitsPerSecondAndEmissionSwitchesWithoutStopping) {
  ParticleSystem* ps = quietSystem();
  ps->rateOverTime = 20;
  ps->play();
  frames(60);
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  ps->setEmissionEnabled(false);
  int before = ps->particleCount();
  frames(60);
  EXPECT_EQ(ps->particleCount(), before);
  EXPECT_TRUE(ps->isPlaying());
  ps->setEmissionEnabled(true);
  // Half a second at 20 a second adds 10. The second spent switched off is not made up for, or
  // another 20 would appear here.
  frames(30);
  EXPECT_NEAR(ps->particleCount(), before + 10, 1);
}

TEST(Particles, BurstsFireOncePerCycleAndRepeatWithinIt) {
  struct Case {
    const char* name;
    ParticleBurst burst;
    bool looping;
    float duration;
    int frames;
    int expected;
  };
  // The last two burst values are how often it fires in a cycle and the gap in seconds: 2
  // particles at 0.1, 0.2 and 0.3 s make 6. In the looping case 75 frames are 1.25 s, so cycles
  // starting at 0, 0.5 and 1.0 s give 3 x 5 = 15. In the last case 29 frames are 0.483 s, just
  // short of the burst at 0.5.
  const Case cases[] = {
      {"one burst, one cycle", {0, 5, 1, 0}, false, 1.0f, 90, 5},
      {"looping: again each cycle", {0, 5, 1, 0}, true, 0.5f, 75, 15},
      {"repeats inside a cycle", {0.1f, 2, 3, 0.1f}, false, 1.0f, 60, 6},
      {"a burst after the step so far waits", {0.5f, 4, 1, 0}, false, 1.0f, 29, 0},
  };
  for (const Case& c : cases) {
    World w;
    ParticleSystem* ps = quietSystem(w);
    ps->bursts = {c.burst};
    ps->looping = c.looping;
    ps->duration = c.duration;
    ps->play();
    frames(w, c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
  }
}

TEST_F(ParticlesTest, StartDelayHoldsTheFirstBurst) {
  ParticleSystem* ps = burstSystem(3, 10);
  ps->startDelay = 0.25f;
  ps->play();
  // The delay of 0.25 s is exactly 15 frames. The test looks at frames 14 and 16 and leaves out
  // 15, where rounding could decide either way.
  frames(14);  // 0.233 s
  EXPECT_EQ(ps->particleCount(), 0);
  frames(2);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticlesTest, PlayRestartsTheCycleAndKeepsLiveParticles) {
  ParticleSystem* ps = burstSystem(4, 10);
  ps->play();
  frames(3);
  EXPECT_EQ(ps->particleCount(), 4);
  // Three frames into the cycle, play sets its time back to 0, so the burst fires again beside the
  // 4 live particles. One frame later the cycle time is 0.0167 s; without the restart it would be
  // 0.0667 s.
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_LT(ps->cycleTime(), 0.02f);
}

TEST_F(ParticlesTest, HidingClearsAndShowingPlaysOnlyWithPlayOnShow) {
  ParticleSystem* ps = burstSystem(4, 10);
  ps->playOnShow = true;
  frames(1);  // it appeared on a shown object, so it is already playing
  EXPECT_EQ(ps->particleCount(), 4);
  ps->object().setActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->object().setActive(true);
  EXPECT_TRUE(ps->isPlaying());
  frames(1);
  EXPECT_EQ(ps->particleCount(), 4);

  // Changed while the system plays, the flag matters at the next show: hiding stops the system,
  // and showing it then leaves it stopped until play is called.
  ps->playOnShow = false;
  ps->object().setActive(false);
  ps->object().setActive(true);
  frames(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticlesTest, PlayStopAndClearReachChildSystems) {
  ParticleSystem* root = quietSystem("firework");
  ParticleSystem* spark = quietSystem("spark", &root->object());
  ParticleSystem* hiddenChild = quietSystem("hidden", &root->object());
  // Hidden before play, this child must be passed over when its parent starts the others.
  hiddenChild->object().setActive(false);
  for (ParticleSystem* ps : {root, spark, hiddenChild}) ps->bursts = {ParticleBurst{0, 3}};
  spark->startLifetime = 0.51f;
  root->startLifetime = 0.1f;

  root->play();
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_FALSE(hiddenChild->isPlaying());
  frames(1);
  EXPECT_EQ(spark->particleCount(), 3);
  root->stop();
  EXPECT_FALSE(spark->isPlaying());
  // The particles are now 11 frames old, 0.183 s, which is past the root's 0.1 s and well short of
  // the spark's 0.51 s. The root counts as alive through its child alone.
  frames(10);  // the root's own particles are gone, the child's still live
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_TRUE(root->isAlive());
  root->clear();
  EXPECT_EQ(spark->particleCount(), 0);
  EXPECT_FALSE(root->isAlive());
  // Stopping a child leaves its parent alone.
  root->play();
  spark->stop();
  EXPECT_TRUE(root->isPlaying());
}

TEST_F(ParticlesTest, WorldParticlesStayBehindLocalOnesFollowTheObject) {
  for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    ParticleSystem* ps = burstSystem(1, 10);
    ps->simulationSpace = space;
    ps->play();
    // The particle must be born at the origin before the object moves, or both spaces would give
    // 5.
    frames(1);
    ps->transform().setPosition({5, 0, 0});
    frames(1);
    // With a single particle, the centre of the bounds is the particle's own place.
    float x = ps->boundsWorld().center().x;
    EXPECT_NEAR(x, space == ParticleSpace::World ? 0.0f : 5.0f, 1e-4f);
    ps->object().destroy();
    // No frame runs between the two passes, so the destroy is carried out by hand before the next
    // system is made.
    world.flushDestroys();
  }
}

TEST_F(ParticlesTest, LocalParticlesTakeTheObjectsScaleAndTurn) {
  ParticleSystem* ps = burstSystem(1, 10);
  ps->startSpeed = 1;
  ps->shapeAngle = 0;  // straight up the system's y
  // Turning by -90 degrees about z takes local up (0, 1) to world (1, 0). A turn that was ignored
  // would show up in y instead of x.
  ps->transform().setLocalEulerAngles({0, 0, -90});
  ps->transform().setLocalScale(2);
  ps->play();
  frames(60);
  // One second at 1 unit a second along local y: two world units along world +x.
  EXPECT_NEAR(ps->boundsWorld().center().x, 2.0f, 0.05f);
  EXPECT_NEAR(ps->boundsWorld().center().y, 0.0f, 1e-3f);
}

TEST_F(ParticlesTest, GravityAndDragShapeTheMotion) {
  ParticleSystem* falling = burstSystem(1, 10);
  falling->gravity = 10;
  falling->simulationSpace = ParticleSpace::World;
  ParticleSystem* slowed = burstSystem(1, 10);
  slowed->startSpeed = 10;
  slowed->shapeAngle = 0;
  slowed->drag = 1;
  falling->play();
  slowed->play();
  frames(60);
  // Sixty steps do not land exactly on the formula: adding gravity to the speed before each move
  // gives -5.083 rather than -5, which is within the tolerance.
  const auto& f = falling->particles()[0];
  EXPECT_NEAR(f.position.y, -5.0f, 0.1f);  // g t^2 / 2
  EXPECT_NEAR(f.velocity.y, -10.0f, 0.2f);
  // Drag 1 makes the speed fall as e^-t, so after one second 3.68 of 10 is left. The path is the
  // integral of that, 10 x (1 - 0.368) = 6.32.
  const auto& s = slowed->particles()[0];
  EXPECT_NEAR(s.velocity.y, 10.0f * std::exp(-1.0f), 0.05f);
  EXPECT_NEAR(s.position.y, 10.0f * (1 - std::exp(-1.0f)), 0.1f);
}

TEST_F(ParticlesTest, DistanceEmissionFollowsTheMoveAndAShowAfterAMoveDrawsNoStreak) {
  ParticleSystem* ps = quietSystem();
  ps->simulationSpace = ParticleSpace::World;
  ps->rateOverDistance = 10;
  ps->play();
  // One frame at rest fixes the point that the distance is measured from. The move of 1 unit at 10
  // a unit then gives 10 particles, spread along the way and not heaped at its end.
  frames(1);
  ps->transform().setPosition({1, 0, 0});
  frames(1);
  ASSERT_EQ(ps->particleCount(), 10);
  for (const auto& p : ps->particles()) {
    EXPECT_GT(p.position.x, 0.0f);
    EXPECT_LT(p.position.x, 1.0f);
  }
  ps->playOnShow = true;
  ps->object().setActive(false);
  ps->transform().setPosition({10, 0, 0});
  // Showing must take the new place as the start of the distance. Measured from x = 1, the jump of
  // 9 units would emit 90 particles; only the later half unit counts and gives 5.
  ps->object().setActive(true);
  frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->transform().setPosition({10.5f, 0, 0});
  frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  for (const auto& p : ps->particles()) EXPECT_GT(p.position.x, 10.0f);
}

TEST_F(ParticlesTest, MaxParticlesCapsTheSystem) {
  ParticleSystem* ps = quietSystem();
  ps->maxParticles = 7;
  // A burst larger than the limit is cut to what fits, not dropped: 7 of the 20 appear.
  ps->bursts = {ParticleBurst{0, 20}};
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 7);
}

// Seeds the world before the component exists, so every draw the system makes follows from the
// seed. The particles are returned by value because the world ends with this function.
std::vector<ParticleSystem::Particle> runSeeded(std::uint64_t seed) {
  World w;
  w.random().setSeed(seed);
  auto* ps = w.createObject("fx")->addComponent<ParticleSystem>();
  ps->startSpeed = FloatRange(1, 3);
  ps->startSize = FloatRange(0.1f, 0.4f);
  ps->shape = ParticleShape::Circle;
  ps->shapeRadius = 1;
  ps->rateOverTime = 50;
  for (int i = 0; i < 30; ++i) w.runFrame(kFrame);
  return ps->particles();
}

TEST(Particles, SameSeedSameParticles) {
  auto a = runSeeded(7), b = runSeeded(7), c = runSeeded(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  bool differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
    // Another seed may give another number of particles, hence the bound on c. One differing
    // position is enough.
    if (i < c.size() && !(a[i].position == c[i].position)) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticlesTest, CopiesCarryTheSettingsAndPlayOnShow) {
  ParticleSystem* source = quietSystem("burst");
  source->playOnShow = true;
  source->bursts = {ParticleBurst{0, 6}};
  source->palette = {Color(1, 0, 0), Color(0, 1, 0)};
  source->startColor = Color(1, 1, 1, 0.35f);
  quietSystem("child", &source->object())->bursts = {ParticleBurst{0, 2}};
  // Hidden before any frame runs, so the source emits nothing itself; the copy gets its own show
  // below.
  source->object().setActive(false);

  Object* copy = instantiate(source->object());
  copy->setActive(true);
  frames(1);
  auto* ps = copy->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->bursts, source->bursts);
  EXPECT_EQ(ps->particleCount(), 6);
  for (const auto& p : ps->particles()) {
    // The palette colours are opaque and the start colour is white at 0.35, so their product keeps
    // the palette's hue and takes the start colour's alpha.
    EXPECT_FLOAT_EQ(p.color.a, 0.35f);
    EXPECT_TRUE(p.color.r == 0 || p.color.g == 0);
  }
  // The child plays on show by its own default.
  EXPECT_EQ(copy->child(0)->getComponent<ParticleSystem>()->bursts.size(), 1u);
}

TEST(ParticleSceneData, RangesBurstsAndShapesReadFromAFile) {
  registerLineAndParticleComponents();
  World world;
  int errors = 0;
  std::vector<std::string> lines;
  auto old = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++errors, lines.emplace_back(text);
  });
  LoadReport report;
  auto roots = readSceneText(world, "scenes/fx.json", R"({ "objects": [
    { "name": "good", "components": [ { "type": "ParticleSystem", "startLifetime": [0.5, 1], "startSize": 2,
        "bursts": [ { "time": 0.1, "count": 5 } ], "shape": "Circle", "simulationSpace": "World",
        "palette": ["#FF0000", "#00FF00"] } ] },
    { "name": "bad", "components": [ { "type": "ParticleSystem", "startSpeed": [3, 1],
        "bursts": [ { "count": 5, "when": 1 } ] } ] } ] })",
                             report);
  // The sink refers to locals of this test, so it is replaced before the first assertion that
  // could return early.
  Log::setSink(old);
  ASSERT_EQ(roots.size(), 2u);
  auto* good = roots[0]->getComponent<ParticleSystem>();
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->startLifetime, FloatRange(0.5f, 1));
  EXPECT_EQ(good->startSize, FloatRange(2));
  ASSERT_EQ(good->bursts.size(), 1u);
  EXPECT_EQ(good->bursts[0].count, 5);
  EXPECT_FLOAT_EQ(good->bursts[0].time, 0.1f);
  EXPECT_EQ(good->shape, ParticleShape::Circle);
  EXPECT_EQ(good->simulationSpace, ParticleSpace::World);
  EXPECT_EQ(good->palette.size(), 2u);
  ASSERT_EQ(errors, 2);
  // One logged line must hold both words and the object's path, so a message that leaves out where
  // the error is does not pass. The faults are a range with its larger end first and an unknown
  // burst field.
  auto logged = [&](const std::string& a, const std::string& b) {
    for (const std::string& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos && l.find("/bad") != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(logged("startSpeed", "larger"));
  EXPECT_TRUE(logged("bursts", "when"));
}

}  // namespace
}  // namespace vb
