#pragma once
// Warning and error lines logged while a capture lives, for tests that check them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace vb::test {

class LogCapture {
 public:
  LogCapture() {
    old_ = Log::setSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) lines.emplace_back(text);
    });
  }
  ~LogCapture() { Log::setSink(old_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether some line contains `part`.
  bool has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log::Sink old_;
};

}  // namespace vb::test
