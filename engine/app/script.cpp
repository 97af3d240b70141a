/*
 * Turns script text into a list of commands ordered by time. Each line is read through its own
 * stream: time first, then the verb, then the arguments that verb takes, and whatever is left over
 * is an error. Parsing stops at the first bad line with its file and line number in the message.
 * Commands gather in a local list that is handed over only at the end, so a failed parse leaves
 * the caller's list as it was.
 */
#include "engine/app/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vb {
namespace {

// Checks that the number is finite, not that it lies in 0..1: points off the screen pass, and tilt
// uses this for values in g.
bool fraction(std::istringstream& in, float& v) {
  in >> v;
  return static_cast<bool>(in) && std::isfinite(v);
}

}  // namespace

bool parseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                 std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::vector<ScriptCommand> commands;
  while (std::getline(lines, line)) {
    ++number;
    // Counting \r as blank lets empty lines of files with CRLF endings be skipped too.
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptCommand c;
    c.line = number;
    std::string verb;
    auto fail = [&](const std::string& what) {
      error = file + ":" + std::to_string(number) + ": " + what;
      return false;
    };
    // A NaN time would break the ordering that the sort below relies on, so only finite times from
    // 0 up get through.
    if (!(in >> c.time) || !std::isfinite(c.time) || c.time < 0) return fail("expected a time in seconds first");
    if (!(in >> verb)) return fail("expected a command after the time");
    bool ok = true;
    if (verb == "down" || verb == "move" || verb == "up") {
      c.verb = verb == "down"   ? ScriptCommand::Verb::Down
               : verb == "move" ? ScriptCommand::Verb::Move
                                : ScriptCommand::Verb::Up;
      ok = static_cast<bool>(in >> c.id) && fraction(in, c.x) && fraction(in, c.y);
      if (!ok) return fail(verb + " takes ID X Y");
    } else if (verb == "cancel") {
      c.verb = ScriptCommand::Verb::Cancel;
      if (!(in >> c.id)) return fail("cancel takes ID");
    } else if (verb == "tap") {
      c.verb = ScriptCommand::Verb::Tap;
      if (!fraction(in, c.x) || !fraction(in, c.y)) return fail("tap takes X Y");
    } else if (verb == "key") {
      c.verb = ScriptCommand::Verb::Key;
      if (!(in >> c.text)) return fail("key takes a key name");
    } else if (verb == "tilt") {
      c.verb = ScriptCommand::Verb::Tilt;
      if (!fraction(in, c.x) || !fraction(in, c.y) || !fraction(in, c.z)) return fail("tilt takes X Y Z in g");
    } else if (verb == "mousedown" || verb == "mouseup" || verb == "mousemove") {
      c.verb = verb == "mousedown" ? ScriptCommand::Verb::MouseDown
               : verb == "mouseup" ? ScriptCommand::Verb::MouseUp
                                   : ScriptCommand::Verb::MouseMove;
      if (!fraction(in, c.x) || !fraction(in, c.y)) return fail(verb + " takes X Y");
      // The button is optional: when only blanks remain, id keeps its default 0. Skipping the
      // blanks first tells a missing button from a malformed one.
      if (c.verb != ScriptCommand::Verb::MouseMove && !(in >> std::ws).eof()) {
        if (!(in >> c.id) || c.id < 0 || c.id > 2) return fail(verb + " takes a button 0, 1 or 2 after X Y");
      }
    } else if (verb == "keydown" || verb == "keyup") {
      c.verb = verb == "keydown" ? ScriptCommand::Verb::KeyDown : ScriptCommand::Verb::KeyUp;
      if (!(in >> c.text)) return fail(verb + " takes a key name");
    } else if (verb == "resize") {
      c.verb = ScriptCommand::Verb::Resize;
      // The limits also keep both values well inside int, to which the player narrows them.
      if (!(in >> c.id >> c.height) || c.id < 1 || c.height < 1 || c.id > 16384 || c.height > 16384)
        return fail("resize takes a width and a height in pixels");
    } else if (verb == "screenshot") {
      c.verb = ScriptCommand::Verb::Screenshot;
      if (!(in >> c.text)) return fail("screenshot takes a path");
    } else {
      return fail("unknown command '" + verb + "'");
    }
    std::string extra;
    // Arguments are split at blanks, so a screenshot path or key name containing a space ends up
    // here.
    if (in >> extra) return fail("unexpected '" + extra + "' at the end");
    commands.push_back(std::move(c));
  }
  // The sort must be stable: a down and an up written with the same time have to stay in file
  // order.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  out = std::move(commands);
  return true;
}

}  // namespace vb
