#pragma once
// Input scripts for headless runs: one command a line, "T VERB ARGS", T in game
// seconds; X and Y are fractions of the screen with the origin at the top left.
//   0.5 tap 0.5 0.5
//   1.0 down 1 0.2 0.8
//   1.2 move 1 0.4 0.8
//   1.4 up 1 0.4 0.8
//   2.0 key escape
//   2.5 tilt 0.3 0 -1
//   3.0 screenshot out/after.png
// and, as --record writes them: "cancel ID" (the system took the finger away),
// "mousedown X Y [BUTTON]", "mousemove X Y",
// "mouseup X Y [BUTTON]" (button 0 left, 1 right, 2 middle), "keydown NAME",
// "keyup NAME" (a key held between them), "resize W H" (the screen's new size
// in pixels). Blank lines and lines starting with "#" are skipped.
#include <string>
#include <vector>

namespace vb {

struct ScriptCommand {
  enum class Verb {
    Down,
    Move,
    Up,
    Cancel,
    Tap,
    Key,
    Tilt,
    Screenshot,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    Resize
  };
  double time = 0;  // game seconds
  Verb verb = Verb::Tap;
  long long id = 0;      // finger id for down, move and up; mouse button; width for resize
  long long height = 0;  // for resize
  float x = 0, y = 0, z = 0;
  std::string text;  // key name or screenshot path
  int line = 0;
};

// Parses a whole script; false with "file:line: what" in error at the first bad line.
bool parseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace vb
