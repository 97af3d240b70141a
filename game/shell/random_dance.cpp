/*
 * Builds the dance name from one draw: 3 gives "Dance-3".
 */
#include "game/shell/random_dance.h"

#include "engine/core/random.h"

namespace vb {

std::string pickRandomDance(Random& random) { return "Dance-" + std::to_string(random.rangeInt(1, kDanceCount)); }

}  // namespace vb
