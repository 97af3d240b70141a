#pragma once
// Runs a game binary with arguments and collects what it printed (stdout and
// stderr) and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The whole of a file as bytes ("" when it cannot be read).
inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This build's game, headless and strict, straight into `slot`, on a script written
// to `dir`/NAME.txt in which every "DIR/" becomes this run's prefix (`dir`/NAME-), with
// a data folder of its own. `flags` adds the rest (--seconds, --seed).
inline GameRun runSlotScript(const std::filesystem::path& dir, const std::string& name, int slot,
                             const std::string& flags, std::string script) {
  for (std::size_t at; (at = script.find("DIR/")) != std::string::npos;)
    script.replace(at, 4, (dir / name).string() + "-");
  std::ofstream(dir / (name + ".txt")) << script;
  return runGame("--headless --strict " + flags + " --minigame " + std::to_string(slot) + " --data-dir \"" +
                 (dir / ("data-" + name)).string() + "\" --script \"" + (dir / (name + ".txt")).string() + "\"");
}

}  // namespace vb::test
