#pragma once
// Checks that --check-assets runs: each loads a kind of asset file, logs every
// problem it finds as an error line, and returns how many there were.
#include <functional>
#include <string>

namespace vb {

using AssetCheck = std::function<int()>;

// Rooms and the game add their checks at start-up, by name.
void addAssetCheck(const std::string& name, AssetCheck check);
// Runs every check in the order added; the total number of problems.
int runAssetChecks();

}  // namespace vb
