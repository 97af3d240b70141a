/*
 * Holds the fixed table that ties each strike animation to its instrument, side, burst and wave,
 * and the idle animation of each instrument.
 */
#include "game/minigames/puginstruments/pug_strikes.h"

#include <array>

namespace vb {

namespace {
constexpr std::array<PugStrike, 6> kStrikes{{
    {"hit-hand-1", PUG_HANDS, PUG_LEFT, 1, {-1.3f, 0.58f, 0}, 1},
    {"hit-hand-2", PUG_HANDS, PUG_RIGHT, 1, {-0.37f, 0.28f, 0}, 2},
    {"hit-maraca-1", PUG_MARACAS, PUG_LEFT, 0, {-1.52f, 1.4f, 0}, 0},
    {"hit-maraca-2", PUG_MARACAS, PUG_RIGHT, 0, {-0.53f, 0.85f, 0}, 0},
    {"hit-tambor-1", PUG_TAMBOURINE, PUG_LEFT, 0, {-1.58f, 0.25f, 0}, 1},
    {"hit-tambor-2", PUG_TAMBOURINE, PUG_RIGHT, 0, {-0.56f, -0.02f, 0}, 2},
}};
// Indexed by instrument number, so the order must follow the instrument constants.
constexpr std::array<const char*, PUG_INSTRUMENT_COUNT> kIdles{"idle-tambor", "idle-maracas", "idle-hands"};
}  // namespace

// The pointer leads into the constant table and stays valid; an unknown name gives null.
const PugStrike* findPugStrike(const std::string& name) {
  for (const PugStrike& s : kStrikes)
    if (name == s.name) return &s;
  return nullptr;
}

// An index out of range gives "idle-tambor".
const char* pugIdleAnimation(int instrument) {
  return instrument >= 0 && instrument < PUG_INSTRUMENT_COUNT ? kIdles[instrument] : kIdles[0];
}

}  // namespace vb
