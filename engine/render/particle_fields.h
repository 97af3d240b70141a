/*
 * Reads ranges and bursts from JSON and names the values of the two particle enums. Each read
 * returns an empty string on success and the reason otherwise, and writes `out` only once its
 * checks have passed, so a bad value leaves the old one in place.
 */
#pragma once
// How scene files write particle values. Ranges: a number or [min, max].
// Bursts: { "time": 0, "count": 30, "cycles": 1, "interval": 0.1 } (all but count optional).
// Include in the .cpp that reflects such fields (after reflect_impl.h).
#include "engine/render/particle_types.h"
#include "engine/scene/reflect_impl.h"

VB_ENUM_NAMES(vb::ParticleShape, "Circle", "Cone", "Box");
VB_ENUM_NAMES(vb::ParticleSpace, "Local", "World");

namespace vb {

template <>
struct FieldCodec<FloatRange> : FieldCodecCopyAssign<FloatRange> {
  static std::string read(const Json& j, FloatRange& out, FieldReader&) {
    if (j.is_number()) {
      out = FloatRange(j.get<float>());
      return {};
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      float a = j[0].get<float>(), b = j[1].get<float>();
      // [2, 2] is accepted, while [3, 1] is refused rather than swapped.
      if (b < a) return "the first number of [min, max] is larger than the second";
      out = FloatRange(a, b);
      return {};
    }
    return "expected a number or [min, max]";
  }
};

template <>
struct FieldCodec<ParticleBurst> : FieldCodecCopyAssign<ParticleBurst> {
  static std::string read(const Json& j, ParticleBurst& out, FieldReader&) {
    if (!j.is_object()) return "expected { \"time\": seconds, \"count\": particles, ... }";
    // Filled in aside from `out`; members that are not written keep the defaults.
    ParticleBurst b;
    for (const auto& [key, value] : j.items()) {
      if (key == "count" || key == "cycles") {
        // A count written as 30.0 is refused too, since it is parsed as a floating-point number.
        if (!value.is_number_integer()) return key + ": expected a whole number";
        (key == "count" ? b.count : b.cycles) = value.get<int>();
      } else if (key == "time" || key == "interval") {
        if (!value.is_number()) return key + ": expected a number of seconds";
        (key == "time" ? b.time : b.interval) = value.get<float>();
      } else {
        return key + ": unknown member (expected time, count, cycles or interval)";
      }
    }
    // A count of 0 passes and emits nothing.
    if (b.count < 0) return "count: must not be negative";
    if (b.cycles < 1) return "cycles: must be at least 1";
    out = b;
    return {};
  }
};

}  // namespace vb
