#pragma once
// Runs a game binary with arguments and collects what it printed (stdout and
// stderr) and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace vb::test {

struct GameRun {
  int status = -1;     // exit status; -1 when it did not exit normally
  std::string output;  // stdout and stderr
};

inline GameRun runBinary(const std::string& binary, const std::string& args) {
  std::string command = "\"" + binary + "\" " + args + " 2>&1";
  GameRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A fresh folder in the temporary directory for the running test, unique to this
// process (builds run their test binaries side by side).
inline std::filesystem::path testFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(getpid());
  for (char& c : name)
    if (c == '/') c = '-';
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// This build's game binary.
inline GameRun runGame(const std::string& args) {
  return runBinary(std::string(VELBROOKE_TEST_BIN_DIR) + "/velbrooke", args);
}

}  // namespace vb::test
