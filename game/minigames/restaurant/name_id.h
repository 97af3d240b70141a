#pragma once
// Ids written into object and sprite names ("Lever2", "hat-3"): the number made
// of every decimal digit of the name, the other characters removed.
#include <string>

namespace vb {

// The id in `name`; false when the name has no digit or more digits than an int holds.
inline bool idFromName(const std::string& name, int& id) {
  constexpr int kMaxDigits = 9;
  std::string digits;
  for (char c : name)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty() || digits.size() > kMaxDigits) return false;
  id = std::stoi(digits);
  return true;
}

}  // namespace vb
