#pragma once
// Checks of the remote tuning values: they come from outside, so each is taken
// only when it is in its range, and otherwise the value in use stays and one
// warning names the reader and the key.
#include <optional>
#include <string>
#include <vector>

namespace vb {
struct RemoteValue;
}

namespace vb::Model {

// The value as a whole number from min to max; none (and the warning) otherwise.
std::optional<int> remoteWholeNumber(const std::string& reader, const std::string& key, const RemoteValue& value,
                                     int min, int max);

// A menu order: comma-separated entries, each a minigame scene name (a letter, then
// up to 39 letters, digits or '_') or a catalogue index, no entry twice, at most
// maxEntries. None (and the warning) otherwise.
std::optional<std::vector<std::string>> remoteMenuOrder(const std::string& reader, const std::string& key,
                                                        const RemoteValue& value, int catalogueSize,
                                                        std::size_t maxEntries = 64);

}  // namespace vb::Model
