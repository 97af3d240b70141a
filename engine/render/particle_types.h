#pragma once
// Values that configure a particle system: random ranges, bursts, emitter shapes
// and the space particles move in.
#include "engine/core/random.h"

namespace vb {

// A value drawn uniformly between min and max for each particle (both included).
struct FloatRange {
  float min = 0;
  float max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr bool operator==(const FloatRange&) const = default;
  // A constant range draws no random number.
  float pick(Random& random) const { return min == max ? min : random.range(min, max); }
};

// A number of particles emitted at once, `time` seconds into each emission cycle,
// repeated `cycles` times every `interval` seconds.
struct ParticleBurst {
  // Seconds from the start of the cycle.
  float time = 0;
  // Particles emitted.
  int count = 10;
  // How many times it fires in a cycle (at least 1).
  int cycles = 1;
  // Seconds between repeats.
  float interval = 0.1f;
  constexpr bool operator==(const ParticleBurst&) const = default;
};

// Where new particles start and which way they fly, in the system's own space.
enum class ParticleShape {
  Circle,  // anywhere in a disc of shapeRadius, flying outwards from its centre
  Cone,    // on a segment of shapeRadius either side of the centre along x, flying up (+y) within shapeAngle
  Box,     // anywhere in a shapeBox-sized rectangle, flying up (+y)
};

// What particles move with once emitted.
enum class ParticleSpace {
  Local,  // the system's object: particles follow it when it moves
  World,  // the world: particles stay where they were emitted
};

}  // namespace vb
