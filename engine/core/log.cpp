/*
 * Sends each log line to stderr, an optional file and an optional sink, counting warnings and
 * errors on the way. The level-named calls all go through write. Everything shares one LogState,
 * and its mutex is held whenever a field is read or changed.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace vb {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool quiet = false;
  Log::Sink sink;
  int errors = 0;
  int warnings = 0;
};

// Built on the first call, so code that logs during static initialization finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  Sink sink;
  {
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    std::string line = std::string(prefix(level)) + std::string(text) + "\n";
    if (!s.quiet) {
      std::fputs(line.c_str(), stderr);
    }
    if (s.file.is_open()) {
      s.file << line;
      // Flushed per line so that the lines before a crash are already handed to the system.
      s.file.flush();
    }
    // Copied so the call can happen after the lock is released: a sink that itself logs or calls
    // setSink would otherwise lock the same mutex twice. The sink gets the text without prefix or
    // newline, even when quiet is set.
    sink = s.sink;
  }
  if (sink) sink(level, text);
}

bool Log::setOutputFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The old file is closed before the new one is tried, so a failed open leaves no file in use.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::app);
  return s.file.is_open();
}

void Log::setQuiet(bool quiet) {
  std::lock_guard lock(state().mutex);
  state().quiet = quiet;
}

Log::Sink Log::setSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  std::swap(state().sink, sink);
  return sink;
}

int Log::errorCount() {
  std::lock_guard lock(state().mutex);
  return state().errors;
}
int Log::warningCount() {
  std::lock_guard lock(state().mutex);
  return state().warnings;
}
void Log::resetCounts() {
  std::lock_guard lock(state().mutex);
  state().errors = 0;
  state().warnings = 0;
}

}  // namespace vb
