#pragma once
// Easing curves: map the fraction of a tween's time (0..1) to the fraction of
// the way from its start value to its end value.
//
// Parameters (NaN picks the family's default):
//   Back     overshoot = how far past the end it swings (default 1.70158; in-out uses it x 1.525).
//   Elastic  overshoot = amplitude, at least 1 (default 1); period = length of one wobble as a
//            fraction of the tween (default 0.3, in-out 0.45).
//   Flash    overshoot = number of flashes, may be fractional (default 1.70158, as every
//            ease's shared default, so a plain flash makes one flash and 70% of a second and
//            may end short of the end value); period = decay in -1..1 (default 0: every
//            flash at full height; > 0 the flashes shrink towards the end value, < 0 they
//            grow out of the start value).
#include <string>
#include <string_view>

namespace vb {

// Values are in this order in scene files that give an ease as a number.
enum class Ease {
  Default,  // the library default, OutQuad
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,       // linear flashes between start and end
  InFlash,     // flashes that speed up into each turn
  OutFlash,    // flashes that slow down into each turn
  InOutFlash,  // flashes that speed up and slow down
};

// The ease used when none is set: OutQuad.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction for time fraction t in 0..1 (t outside is clamped).
float evaluateEase(Ease ease, float t, float overshoot, float period);
float evaluateEase(Ease ease, float t);

// "OutQuad", "InOutSine", ...: the enumerator's name.
const char* easeName(Ease ease);
// Name to ease, ignoring case; false for an unknown name.
bool easeFromName(std::string_view name, Ease& out);

}  // namespace vb
