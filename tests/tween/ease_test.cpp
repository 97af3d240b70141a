#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vb::test {
namespace {

struct Sampled {
  Ease ease;
  float at[3];  // values at t = 0.2, 0.5, 0.7
};

// Reference values of the standard formulas (Penner's, with back overshoot 1.70158 and
// elastic amplitude 1, period 0.3 and 0.45 in-out).
const Sampled kStandard[] = {
    {Ease::Linear, {0.2f, 0.5f, 0.7f}},
    {Ease::InSine, {0.048943f, 0.292893f, 0.546010f}},
    {Ease::OutSine, {0.309017f, 0.707107f, 0.891007f}},
    {Ease::InOutSine, {0.095492f, 0.500000f, 0.793893f}},
    {Ease::InQuad, {0.040000f, 0.250000f, 0.490000f}},
    {Ease::OutQuad, {0.360000f, 0.750000f, 0.910000f}},
    {Ease::InOutQuad, {0.080000f, 0.500000f, 0.820000f}},
    {Ease::InCubic, {0.008000f, 0.125000f, 0.343000f}},
    {Ease::OutCubic, {0.488000f, 0.875000f, 0.973000f}},
    {Ease::InOutCubic, {0.032000f, 0.500000f, 0.892000f}},
    {Ease::InQuart, {0.001600f, 0.062500f, 0.240100f}},
    {Ease::OutQuart, {0.590400f, 0.937500f, 0.991900f}},
    {Ease::InOutQuart, {0.012800f, 0.500000f, 0.935200f}},
    {Ease::InQuint, {0.000320f, 0.031250f, 0.168070f}},
    {Ease::OutQuint, {0.672320f, 0.968750f, 0.997570f}},
    {Ease::InOutQuint, {0.005120f, 0.500000f, 0.961120f}},
    {Ease::InExpo, {0.003906f, 0.031250f, 0.125000f}},
    {Ease::OutExpo, {0.750000f, 0.968750f, 0.992188f}},
    {Ease::InOutExpo, {0.007812f, 0.500000f, 0.968750f}},
    {Ease::InCirc, {0.020204f, 0.133975f, 0.285857f}},
    {Ease::OutCirc, {0.600000f, 0.866025f, 0.953939f}},
    {Ease::InOutCirc, {0.041742f, 0.500000f, 0.900000f}},
    {Ease::InBack, {-0.046451f, -0.087698f, 0.092868f}},
    {Ease::OutBack, {0.705802f, 1.087697f, 1.080200f}},
    {Ease::InOutBack, {-0.092556f, 0.500000f, 1.078833f}},
    {Ease::InElastic, {-0.001953f, -0.015625f, 0.125000f}},
    {Ease::OutElastic, {1.125000f, 1.015625f, 1.003906f}},
    {Ease::InOutElastic, {-0.003906f, 0.500000f, 0.976061f}},
    {Ease::InBounce, {0.060000f, 0.234375f, 0.319375f}},
    {Ease::OutBounce, {0.302500f, 0.765625f, 0.930625f}},
    {Ease::InOutBounce, {0.113750f, 0.500000f, 0.955000f}},
};

TEST(Ease, MatchesTheStandardFormulasAtFixedPoints) {
  const float ts[3] = {0.2f, 0.5f, 0.7f};
  for (const Sampled& s : kStandard) {
    EXPECT_FLOAT_EQ(evaluateEase(s.ease, 0), 0) << easeName(s.ease);
    EXPECT_FLOAT_EQ(evaluateEase(s.ease, 1), 1) << easeName(s.ease);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(evaluateEase(s.ease, ts[i]), s.at[i], 2e-5f) << easeName(s.ease) << " at " << ts[i];
  }
}

TEST(Ease, DefaultIsOutQuadAndTimeIsClamped) {
  EXPECT_FLOAT_EQ(evaluateEase(Ease::Default, 0.5f), 0.75f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::InQuad, -1), 0);
  EXPECT_FLOAT_EQ(evaluateEase(Ease::InQuad, 2), 1);
}

TEST(Ease, ParametersChangeBackAndElastic) {
  // No overshoot turns back into a plain cubic.
  EXPECT_FLOAT_EQ(evaluateEase(Ease::InBack, 0.5f, 0, NAN), 0.125f);
  // A longer period wobbles less often: out-elastic with period 1 at 0.5 is 2^-5 sin(pi/2) + 1.
  EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.5f, 1, 1), 1 + std::pow(2.0f, -5.0f), 1e-5f);
}

TEST(Ease, FlashesRunBackAndForth) {
  struct Case {
    Ease ease;
    float flashes, decay, t, expected;
  } cases[] = {
      // Two flashes: out to the end value and back.
      {Ease::Flash, 2, 0, 0.25f, 0.5f},
      {Ease::Flash, 2, 0, 0.5f, 1},
      {Ease::Flash, 2, 0, 0.75f, 0.5f},
      {Ease::Flash, 2, 0, 1, 0},
      {Ease::Flash, 3, 0, 1, 1},
      // One flash has the plain shape of its kind.
      {Ease::InFlash, 1, 0, 0.5f, 0.25f},
      {Ease::OutFlash, 1, 0, 0.5f, 0.75f},
      {Ease::InOutFlash, 1, 0, 0.25f, 0.125f},
      // Each step of an in-flash speeds up towards its turning point.
      {Ease::InFlash, 2, 0, 0.75f, 0.25f},
      // Decay halves the first of four flashes.
      {Ease::Flash, 4, 1, 0.25f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(evaluateEase(c.ease, c.t, c.flashes, c.decay), c.expected, 1e-5f)
        << easeName(c.ease) << " x" << c.flashes << " at " << c.t;
  // The shared default of 1.70158 flashes: most of the way back by the end.
  EXPECT_NEAR(evaluateEase(Ease::InFlash, 1), 0.089056f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::Flash, 1 / 1.70158f), 1, 1e-5f);
}

TEST(Ease, NamesRoundTripIgnoringCase) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
    Ease e = static_cast<Ease>(i), back = Ease::Linear;
    ASSERT_TRUE(easeFromName(easeName(e), back)) << i;
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(easeFromName("inoutsine", e));
  EXPECT_EQ(e, Ease::InOutSine);
  EXPECT_FALSE(easeFromName("InOutWobble", e));
  EXPECT_EQ(e, Ease::InOutSine);
}

}  // namespace
}  // namespace vb::test
