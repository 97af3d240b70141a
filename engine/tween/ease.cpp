/*
 * Turns a time fraction into an eased fraction with one switch over the curves, and converts
 * between curves and their names. evaluateEase clamps the time and replaces NaN parameters before
 * it calls the bounce, elastic and flash helpers, so these can count on a time in 0..1 and on real
 * numbers. Results are not clamped in general: back and elastic curves leave 0..1 on their way. No
 * state is kept between calls, so the same input gives the same fraction.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/math.h"

namespace vb {

namespace {

// With this value OutBack peaks at about 1.1, a tenth of the way past the end.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kFlashCount = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kTwoPi = 2 * kPi;

// Indexed by the enum's number, so the order must match Ease exactly. The assertion below compares
// only the lengths; two swapped names would still compile.
constexpr std::array<const char*, 36> kNames{
    "Default",    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash"};
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutFlash) + 1);

// NaN stands for "not given". A real 0 is kept, so an overshoot of 0 gives a back curve with no
// swing.
float pick(float value, float fallback) { return std::isnan(value) ? fallback : value; }

// Four parabolas that meet at 1. As n is d squared, the first reaches 1 exactly at t = 1/d. Each
// later one is shifted to its own lowest point and lifted: at t = 1.5/d the second is at 0.75, and
// at t = 1/d it gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1, so there is no jump.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic: amplitude a (at least 1) and period p, both as fractions of the tween.
float elasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a); }

// A sine wave under an envelope that grows as 2^(10t). The phase s makes the sine term equal 1/a
// at the end, so a * 1/a lands on 1. At the start the envelope is still about 0.001, which is why
// both ends are returned exactly.
float inElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // An amplitude below 1 could not reach the end value: with a = 0.5 the wave would finish at 0.5
  // and then jump to 1.
  a = std::max(a, 1.0f);
  float s = elasticPhase(a, p);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

// The wave starts at -1 because of the phase s, and the added 1 brings it to 0. The envelope then
// shrinks it around the end value.
float outElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  a = std::max(a, 1.0f);
  float s = elasticPhase(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float inOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  a = std::max(a, 1.0f);
  float s = elasticPhase(a, p);
  // u runs from -1 to 1 and the halves meet at u = 0. There a * sin is -1, so the first formula
  // gives 0.5 and the second -0.5 + 1 = 0.5.
  float u = 2 * t - 1;
  if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p);
  return 0.5f * a * std::pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
}

// Flashes: the time is cut into `count` steps; odd steps run from the start value to
// the end value, even steps back. Each step has the shape of the ease's kind.
enum class FlashShape { Linear, In, Out, InOut };

// Scales one step's result by its place among the flashes. The step number is first raised where
// needed, so that two neighbouring steps share a weight: with count 4, steps 1 and 2 both count as
// 2; with count 3, steps 2 and 3 both count as 3.
float weightFlash(float count, float decay, int step, float dir, float res) {
  float weighted = 0, offset = 0;
  const int whole = static_cast<int>(count);
  if (dir > 0 && whole % 2 == 0)
    ++step;
  else if (dir < 0 && whole % 2 != 0)
    ++step;
  // Example with count 4, decay 1 and the peak between steps 1 and 2: the step counts as 2,
  // weighted is 1 * (4 - 2) / 4 = 0.5, and offset is 0 as the count is whole and even, so the peak
  // is 0.5. A decay of 0.5 goes half as far, to 0.75.
  if (decay > 0) {
    float trunc = std::trunc(count);
    offset = count - trunc;
    if (std::fmod(trunc, 2.0f) > 0) offset = 1 - offset;
    offset = offset * static_cast<float>(step) / count;
    weighted = res * (count - static_cast<float>(step)) / count;
  } else if (decay < 0) {
    decay = -decay;
    weighted = res * static_cast<float>(step) / count;
  }
  res += (weighted - res) * decay + offset;
  return std::min(res, 1.0f);
}

float flash(FlashShape shape, float t, float count, float decay) {
  // Keeps the divisions by count valid; zero or a negative count plays as a single step.
  if (count <= 0) count = 1;
  // Steps count from 1. Example with count 4 and t = 0.3: step is 2, time is 0.05 and dir is -1,
  // so time becomes -0.2 and u is 0.8, a fifth of the way back from the end value. At t = 0 step
  // is 0, which is handled as a backward step with u = 0.
  const int step = static_cast<int>(std::ceil(t * count));
  const float stepLength = 1 / count;
  float time = t - stepLength * static_cast<float>(step - 1);
  const float dir = step % 2 != 0 ? 1.0f : -1.0f;
  if (dir < 0) time -= stepLength;
  const float u = time * dir / stepLength;  // 0..1 along the step's own direction of travel
  float res = u;
  switch (shape) {
    case FlashShape::Linear:
      break;
    case FlashShape::In:
      res = u * u;
      break;
    case FlashShape::Out:
      res = -u * (u - 2);
      break;
    case FlashShape::InOut: {
      float h = u * 2;
      res = h < 1 ? 0.5f * h * h : -0.5f * ((h - 1) * (h - 3) - 1);
      break;
    }
  }
  return weightFlash(count, decay, step, dir, res);
}

}  // namespace

float evaluateEase(Ease ease, float t) { return evaluateEase(ease, t, NAN, NAN); }

float evaluateEase(Ease ease, float t, float overshoot, float period) {
  // The circular curves depend on this clamp: a t above 1 would put a negative number under their
  // square roots.
  t = clamp01(t);
  // One parameter serves two families, with different defaults: the swing of the back curves and
  // the amplitude of the elastic ones.
  const float back = pick(overshoot, kBackOvershoot);
  const float amplitude = pick(overshoot, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      // The power is still about 0.001 at t = 0, so the start is returned exactly. OutExpo does
      // the same at its end.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
      return inElastic(t, amplitude, pick(period, kElasticPeriod));
    case Ease::OutElastic:
      return outElastic(t, amplitude, pick(period, kElasticPeriod));
    case Ease::InOutElastic:
      return inOutElastic(t, amplitude, pick(period, kElasticInOutPeriod));
    case Ease::InBack:
      return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      float s = back * 1.525f;
      if (t < 0.5f) return (std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2;
      return (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half is a whole bounce at half size, the first one mirrored. At t = 0.25,
      // outBounce(0.5) is about 0.766, giving (1 - 0.766) / 2, or about 0.117.
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return flash(FlashShape::Linear, t, pick(overshoot, kFlashCount), pick(period, 0));
    case Ease::InFlash:
      return flash(FlashShape::In, t, pick(overshoot, kFlashCount), pick(period, 0));
    case Ease::OutFlash:
      return flash(FlashShape::Out, t, pick(overshoot, kFlashCount), pick(period, 0));
    case Ease::InOutFlash:
      return flash(FlashShape::InOut, t, pick(overshoot, kFlashCount), pick(period, 0));
  }
  // Reached by a number outside the enum, for example one cast from a file; it plays as linear.
  return t;
}

const char* easeName(Ease ease) {
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Default";
}

// On failure `out` keeps its old value, so a caller can fill in a fallback beforehand.
bool easeFromName(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::string_view n = kNames[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    // The lengths are equal here, so k is valid for both names. The casts are needed because
    // std::tolower is undefined for negative char values.
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace vb
