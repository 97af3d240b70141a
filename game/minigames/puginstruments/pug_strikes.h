#pragma once
// The pug's strikes: the nine animation names and, for each strike, the
// instrument and side it hits, the burst it throws and the shock wave it makes.
#include <string>

#include "engine/core/math.h"

namespace vb {

// Instrument indices, in the order of every per-instrument list.
enum PugInstrument { PUG_TAMBOURINE = 0, PUG_MARACAS = 1, PUG_HANDS = 2, PUG_INSTRUMENT_COUNT = 3 };
// Sides, in the order of every per-side list.
enum PugSide { PUG_LEFT = 0, PUG_RIGHT = 1 };

struct PugStrike {
  // The strike animation, also the name of the hit zone that starts it.
  const char* name;
  // What is struck.
  PugInstrument instrument;
  PugSide side;
  // Index into the controller's particleSystem list.
  int burst;
  // Where the burst plays, in its parent's space (world units).
  Vec3 burstPosition;
  // The shock wave played near the end of the strike: 0 none, 1 wave1, 2 wave2.
  int wave;
};

// The strike of that animation name; null when the name is not a strike.
const PugStrike* findPugStrike(const std::string& name);
// The looping idle animation of an instrument ("idle-tambor", "idle-maracas", "idle-hands").
const char* pugIdleAnimation(int instrument);

}  // namespace vb
