#pragma once
// A small skeleton shared by the anim tests, and helpers to run it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace vb::test {

constexpr float kDt = 1 / 60.0f;

// A body with an arm, two eyes and a hat slot. "idle" and "button" last 0.5 s,
// "wave" 1 s (it also hides the hat half way), "tint" fades the body to black
// over 1 s, "blink" has no length.
inline const char* kFigureJson = R"({
  // a comment, to show they are allowed
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "position": [0, 1] },
    { "name": "arm", "parent": "body", "position": [0.5, 0] },
    { "name": "eye-l", "parent": "body", "position": [-0.2, 0.5] },
    { "name": "eye-r", "parent": "body", "position": [0.2, 0.5] }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#FF0000" },
    { "name": "hat", "bone": "body", "attachment": "construction-hat" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "size": [1, 1] } },
      "arm": { "arm": { "size": [0.5, 0.2], "offset": [0.25, 0] } },
      "hat": { "construction-hat": { "size": [0.6, 0.3], "offset": [0, 0.7] } }
    },
    "blue": {
      "body": { "body": { "size": [1.2, 1], "color": "#0000FF" } }
    }
  },
  "animations": {
    "idle": { "bones": { "body": { "rotate": [[0, 0], [0.25, 10], [0.5, 0]] } } },
    "button": { "duration": 0.5, "bones": { "body": { "scale": [[0, 1], [0.25, [1.2, 0.8]], [0.5, 1]] } } },
    "wave": {
      "duration": 1,
      "bones": { "arm": { "rotate": [[0, 0], [1, 90]], "translate": [[0, [0, 0]], [1, [0, 0.5]]] } },
      "slots": { "hat": { "attachment": [[0, "construction-hat"], [0.5, null]] } }
    },
    "tint": { "slots": { "body": { "color": [[0, "#FFFFFF"], [1, "#000000"]] } } },
    "blink": {}
  }
})";

inline std::shared_ptr<SkeletonData> parseFigure(const std::string& text = kFigureJson) {
  std::vector<std::string> problems;
  auto data = SkeletonData::parse(text, "skeletons/figure.json", problems);
  for (const auto& p : problems) ADD_FAILURE() << p;
  return data;
}

// Collects log lines of one level while it lives.
struct LogLines {
  explicit LogLines(LogLevel level = LogLevel::Warning) {
    old = Log::setSink([this, level](LogLevel l, std::string_view t) {
      if (l == level) lines.emplace_back(t);
    });
  }
  ~LogLines() { Log::setSink(old); }
  std::vector<std::string> lines;
  Log::Sink old;
};

inline void runFrames(World& w, int n, float dt = kDt) {
  for (int i = 0; i < n; ++i) w.runFrame(dt);
}

}  // namespace vb::test
