#pragma once
// The loading screen's dancer picks one of five looping dances at random.
#include <string>

namespace vb {

class Random;

// Number of dances the dancer knows ("Dance-1" to "Dance-5").
inline constexpr int kDanceCount = 5;

// "Dance-" followed by a digit drawn uniformly from 1 to kDanceCount.
std::string pickRandomDance(Random& random);

}  // namespace vb
