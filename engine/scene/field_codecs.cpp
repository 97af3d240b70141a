/*
 * Turns JSON lists and colour texts into floats for vector, rectangle and colour fields. Both
 * readers return an empty text on success or a message for the log, and they check the whole input
 * before writing, so a failed read leaves the output as it was.
 */
#include <cctype>

#include "engine/scene/reflect_impl.h"

namespace vb {

// out needs room for maxCount floats. Entries past the end of the list are not written: [1, 2]
// read into a Vec3 keeps the z it had.
std::string readVector(const Json& j, float* out, int minCount, int maxCount) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    return minCount == maxCount
               ? "expected a list of " + std::to_string(minCount) + " numbers"
               : "expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return "item " + std::to_string(i) + " is not a number";
  }
  for (std::size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return {};
}

namespace {
bool parseHexColor(std::string text, Color& out) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 && text.size() != 8) return false;
  // stoi would throw on a pair without digits and accept a pair like "1g" as 1, so all characters
  // are checked first.
  for (char ch : text)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  // Two digits make one channel: "FF8000" gives 1, 128/255 = 0.502 and 0, with alpha 1.
  auto channel = [&](int i) { return static_cast<float>(std::stoi(text.substr(i * 2, 2), nullptr, 16)) / 255.0f; };
  out = Color{channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.0f};
  return true;
}
}  // namespace

std::string readColor(const Json& j, Color& out) {
  if (j.is_string()) {
    if (parseHexColor(j.get<std::string>(), out)) return {};
    return "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"";
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    std::string e = readVector(j, v, 3, 4);
    if (!e.empty()) return e;
    out = Color{v[0], v[1], v[2], v[3]};
    return {};
  }
  return "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"";
}

}  // namespace vb
