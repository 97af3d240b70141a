#pragma once
// The platform log: normal, warning and error lines, to stderr and optionally
// to a file. Errors are counted so a strict run can fail on them.
#include <functional>
#include <string>
#include <string_view>

namespace vb {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Also append every line to this file (empty closes it). False when it cannot be opened.
  static bool setOutputFile(const std::string& path);
  // Lines are still written to stderr unless quiet is set (tests keep their output short).
  static void setQuiet(bool quiet);
  // A sink that sees every line; returns the previous one. Used by tests.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static Sink setSink(Sink sink);

  static int errorCount();
  static int warningCount();
  static void resetCounts();
};

}  // namespace vb
