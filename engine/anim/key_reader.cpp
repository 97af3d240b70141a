/*
 * Turns JSON values into vectors, numbers, colours and curves. Each reader returns true on
 * success; otherwise it adds one problem line that starts with the caller's `where` and returns
 * false, so the caller can stop at the first bad value.
 */
#include "engine/anim/key_reader.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

bool KeyReader::readVec2(const Json& j, Vec2& out, const std::string& where, bool uniformNumber) {
  if (uniformNumber && j.is_number()) {
    out = {j.get<float>(), j.get<float>()};
    return true;
  }
  std::string e = readVector(j, &out.x, 2, 2);
  if (!e.empty()) problem(where + ": " + e);
  return e.empty();
}

bool KeyReader::readNumber(const Json& j, float& out, const std::string& where) {
  if (!j.is_number()) {
    problem(where + ": expected a number");
    return false;
  }
  out = j.get<float>();
  return true;
}

bool KeyReader::readColor(const Json& j, Color& out, const std::string& where) {
  std::string e = vb::readColor(j, out);
  if (!e.empty()) problem(where + ": " + e);
  return e.empty();
}

bool KeyReader::readCurve(const Json& j, Curve& out, const std::string& where) {
  // A value that is not a string is dumped to text, so a 3 here is reported as unknown curve '3'
  // instead of throwing.
  std::string c = j.is_string() ? j.get<std::string>() : j.dump();
  if (c == "linear")
    out = Curve::Linear;
  else if (c == "stepped")
    out = Curve::Stepped;
  else if (c == "smooth")
    out = Curve::Smooth;
  else {
    problem(where + ": unknown curve '" + c + "' (linear, stepped or smooth)");
    return false;
  }
  return true;
}

}  // namespace vb
