#pragma once
// A fresh folder under the system's temporary folder, removed with its contents
// at the end of the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vb::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-platform-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

// Collects the log lines of one level while alive (from any thread); captures nest.
class LevelLogCapture {
 public:
  explicit LevelLogCapture(LogLevel level = LogLevel::Error) {
    previous_ = Log::setSink([this, level](LogLevel l, std::string_view text) {
      {
        std::lock_guard lock(mutex_);
        if (l == level) lines_.emplace_back(text);
      }
      if (previous_) previous_(l, text);
    });
  }
  ~LevelLogCapture() { Log::setSink(previous_); }
  LevelLogCapture(const LevelLogCapture&) = delete;
  LevelLogCapture& operator=(const LevelLogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Every line so far, one a line, for failure messages.
  std::string text() const {
    std::string all;
    for (const auto& l : lines()) all += l + "\n";
    return all;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace vb::test
