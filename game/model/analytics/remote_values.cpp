/*
 * Checks remote values before the game uses them, one function for whole numbers and one for the
 * menu order. Both return the parsed result or nothing, so a caller cannot receive a partly
 * checked list. The first problem found ends the check, and refuse logs it.
 */
#include "game/model/analytics/remote_values.h"

#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/remote_config/remote_config_client.h"

namespace vb::Model {
namespace {

void refuse(const std::string& reader, const std::string& key, const std::string& why) {
  Log::warning(reader + ": remote value '" + key + "' " + why + "; the value in use stays");
}

// The casts to unsigned char are needed because isalpha and isalnum are undefined for negative
// char values.
bool isSceneName(const std::string& s) {
  if (s.empty() || s.size() > 40 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Strips spaces but not tabs. For " a " the first and last kept positions are both 1, so the
// length is 1 + 1 - 1 = 1.
std::string trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

}  // namespace

std::optional<int> remoteWholeNumber(const std::string& reader, const std::string& key, const RemoteValue& value,
                                     int min, int max) {
  std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
  if (!value.exists()) {
    refuse(reader, key, "is missing");
    return std::nullopt;
  }
  std::optional<double> n = value.asNumber();
  // 4.5 fails the trunc test, and so does NaN, which is unequal to itself. The range test comes
  // before the cast to int, so the cast cannot overflow.
  if (!n || *n != std::trunc(*n) || *n < min || *n > max) {
    refuse(reader, key, "is not a whole number " + range);
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

std::optional<std::vector<std::string>> remoteMenuOrder(const std::string& reader, const std::string& key,
                                                        const RemoteValue& value, int catalogueSize,
                                                        std::size_t maxEntries) {
  const std::string& text = value.asString();
  std::vector<std::string> entries;
  std::set<std::string> seen;
  std::size_t start = 0;
  // The <= lets a trailing comma produce one last empty entry: "A," has size 2 and start becomes
  // 2. That entry is refused, as is an empty text.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string entry = trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // Three digits at most keep stoi in range. "1000" is therefore no index and, starting with a
    // digit, no scene name either.
    bool index = !entry.empty() && entry.size() <= 3 && entry.find_first_not_of("0123456789") == std::string::npos;
    if (index && std::stoi(entry) >= catalogueSize) {
      refuse(reader, key, "names a catalogue index out of range");
      return std::nullopt;
    }
    if (!index && !isSceneName(entry)) {
      refuse(reader, key, "holds an entry that is neither a minigame name nor an index");
      return std::nullopt;
    }
    if (!seen.insert(entry).second) {
      refuse(reader, key, "names an entry twice");
      return std::nullopt;
    }
    entries.push_back(entry);
    if (entries.size() > maxEntries) {
      refuse(reader, key, "has more than " + std::to_string(maxEntries) + " entries");
      return std::nullopt;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return entries;
}

}  // namespace vb::Model
