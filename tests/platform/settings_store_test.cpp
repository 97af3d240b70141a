#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace fs = std::filesystem;
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The text the crash child stores along with counter i: several pages long, so a
// write that is cut short would show.
std::string crashText(int i) {
  return std::string(3000 + (i % 7) * 4000, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

}  // namespace

TEST(SettingsStore, ValuesKeepTheirTypeAndWrongTypeGettersGiveTheDefault) {
  SettingsStore s;
  s.setInt("LENGUAGE", 1);
  s.setFloat("MenuYPos", 0.1f);
  s.setString("name", "Ünïcode \"quoted\"\n");
  s.setString("empty", "");

  EXPECT_EQ(s.getInt("LENGUAGE", -1), 1);
  EXPECT_EQ(s.getFloat("MenuYPos", -1), 0.1f);
  EXPECT_EQ(s.getString("name"), "Ünïcode \"quoted\"\n");
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(s.getString("empty", "default"), "");

  // Asked for another type: the caller's default, never a converted value.
  EXPECT_EQ(s.getFloat("LENGUAGE", 7.5f), 7.5f);
  EXPECT_EQ(s.getString("LENGUAGE", "x"), "x");
  EXPECT_EQ(s.getInt("MenuYPos", -3), -3);
  EXPECT_EQ(s.getInt("name", -4), -4);
  EXPECT_EQ(s.getInt("missing", -1), -1);
  EXPECT_FALSE(s.has("missing"));

  // A set replaces the value whatever its type was.
  s.setFloat("LENGUAGE", 2.5f);
  EXPECT_EQ(s.getInt("LENGUAGE", -1), -1);
  EXPECT_EQ(s.getFloat("LENGUAGE"), 2.5f);

  s.deleteKey("LENGUAGE");
  EXPECT_FALSE(s.has("LENGUAGE"));
  EXPECT_TRUE(s.has("name"));
  s.deleteAll();
  EXPECT_FALSE(s.has("name"));
  EXPECT_FALSE(s.persistent());
}

TEST(SettingsStore, ValuesSurviveAReopenWithTheirTypes) {
  TempFolder dir;
  std::string path = dir / "settings.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.openFile(path));
    EXPECT_TRUE(s.persistent());
    s.setInt("PlayedMinigames", 12);
    s.setInt("negative", -2147483647 - 1);
    s.setFloat("MenuYPos", -1234.5678f);
    s.setString("text", std::string("with\0nul", 8));
    s.setInt("gone", 1);
    s.deleteKey("gone");
    s.setInt("replaced", 1);
    s.setString("replaced", "now text");
  }
  SettingsStore s;
  ASSERT_TRUE(s.openFile(path));
  EXPECT_EQ(s.getInt("PlayedMinigames"), 12);
  EXPECT_EQ(s.getInt("negative"), -2147483647 - 1);
  EXPECT_EQ(s.getFloat("MenuYPos"), -1234.5678f);
  EXPECT_EQ(s.getString("text"), std::string("with\0nul", 8));
  EXPECT_FALSE(s.has("gone"));
  EXPECT_EQ(s.getInt("replaced", -1), -1);
  EXPECT_EQ(s.getString("replaced"), "now text");

  s.deleteAll();
  SettingsStore again;
  ASSERT_TRUE(again.openFile(path));
  EXPECT_FALSE(again.has("PlayedMinigames"));

  // The file is in write-ahead-log mode, so a torn write is rolled back on the next open.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(SettingsStore, TheProcessStoreOpensInTheDataFolder) {
  TempFolder dir;
  std::string folder = dir / "not/yet/there";
  ASSERT_TRUE(SettingsStore::open(folder));
  SettingsStore::global().setInt("music_model_config", 0);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "settings.db"));
  SettingsStore::global().useMemory();
  EXPECT_FALSE(SettingsStore::global().has("music_model_config"));
  ASSERT_TRUE(SettingsStore::open(folder));
  EXPECT_EQ(SettingsStore::global().getInt("music_model_config", 1), 0);
  SettingsStore::global().useMemory();
}

// A child process writes increasing values and is killed at a random moment; every
// time the store must reopen clean, with a value the child wrote, never older than
// the last set that returned.
TEST(SettingsStore, KillDuringWritesLeavesOldOrNewValue) {
  TempFolder dir;
  std::string path = dir / "settings.db";
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SettingsStore s;
      if (!s.openFile(path)) _exit(3);
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      for (int i = s.getInt("counter", 0) + 1; std::chrono::steady_clock::now() < until; ++i) {
        s.setInt("counter", i);
        s.setString("text", crashText(i));
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
      _exit(5);
    }
    close(fds[1]);

    // Let some writes land, then kill at a random point within the next stretch of writes.
    int confirmed = 0;
    int wanted = std::uniform_int_distribution<int>(3, 60)(rng);
    for (int n = 0, v; n < wanted && read(fds[0], &v, sizeof v) == sizeof v; ++n) confirmed = v;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    for (int v; read(fds[0], &v, sizeof v) == sizeof v;) confirmed = v;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << status;
    ASSERT_GT(confirmed, 0) << "the child wrote nothing";

    LevelLogCapture errors;
    SettingsStore s;
    ASSERT_TRUE(s.openFile(path)) << errors.text();
    EXPECT_TRUE(errors.lines().empty()) << errors.text();
    EXPECT_TRUE(s.integrityOk());
    int counter = s.getInt("counter", -1);
    EXPECT_GE(counter, confirmed);
    EXPECT_LE(counter, confirmed + 1);
    // The text goes with the counter it was written after, or the one before.
    std::string text = s.getString("text");
    EXPECT_TRUE(text == crashText(counter) || text == crashText(counter - 1)) << "counter " << counter;
    EXPECT_FALSE(fs::exists(path + ".broken-1"));
  }
}

TEST(SettingsStore, DamagedFileIsKeptAsideAndAFreshOneKeepsTheSession) {
  TempFolder dir;
  std::string path = dir / "settings.db";

  // A real store whose pages are then overwritten in the middle.
  {
    SettingsStore s;
    ASSERT_TRUE(s.openFile(path));
    for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(300, 'x'));
  }
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), 40000u);
  for (std::size_t i = 8192; i < bytes.size() - 4096; i += 97) bytes[i] = static_cast<char>(i * 31);
  std::string damaged = bytes;

  struct Case {
    const char* what;
    std::string contents;
    const char* keptAs;
  };
  std::vector<Case> cases = {
      {"pages overwritten", damaged, "settings.db.broken-1"},
      {"not a database at all", std::string(5000, 'z'), "settings.db.broken-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.contents);
    LevelLogCapture errors;
    SettingsStore s;
    EXPECT_TRUE(s.openFile(path));
    ASSERT_EQ(errors.lines().size(), 1u) << errors.text();
    std::string line = errors.lines()[0];
    EXPECT_NE(line.find(path), std::string::npos) << line;
    EXPECT_NE(line.find(c.keptAs), std::string::npos) << line;
    // The player's bytes are kept untouched beside the store.
    EXPECT_EQ(readFile(dir / c.keptAs), c.contents);
    // A fresh file takes this session's changes at once, so the next launch has them.
    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.has("key1"));
    s.setInt("LENGUAGE", 1);
    SettingsStore next;
    EXPECT_TRUE(next.openFile(path));
    EXPECT_EQ(next.getInt("LENGUAGE"), 1);
  }
}

// A full disk at start-up is no damage: the file stays where it is, its values are used
// for the run, and the next run with room has them all.
TEST(SettingsStore, AFullDiskKeepsTheFileAndItsValues) {
  TempFolder dir;
  std::string path = dir / "settings.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.openFile(path));
    s.setInt("LENGUAGE", 2);
    s.setFloat("music", 0.25f);
  }
  std::string before = readFile(path);
  {
    NoRoomToWrite full;
    LevelLogCapture warnings(LogLevel::Warning);
    LevelLogCapture errors;
    SettingsStore s;
    EXPECT_FALSE(s.openFile(path));
    EXPECT_EQ(errors.lines().size(), 0u) << errors.text();
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_NE(warnings.lines()[0].find("changes are not kept"), std::string::npos) << warnings.lines()[0];
    EXPECT_EQ(s.getInt("LENGUAGE"), 2);
    EXPECT_FLOAT_EQ(s.getFloat("music"), 0.25f);
    EXPECT_FALSE(s.persistent());
    s.setInt("LENGUAGE", 1);  // this run only
    EXPECT_EQ(s.getInt("LENGUAGE"), 1);
  }
  EXPECT_FALSE(fs::exists(path + ".broken-1"));
  EXPECT_EQ(readFile(path), before);
  SettingsStore next;
  EXPECT_TRUE(next.openFile(path));
  EXPECT_EQ(next.getInt("LENGUAGE"), 2);
  EXPECT_FLOAT_EQ(next.getFloat("music"), 0.25f);
}

TEST(SettingsStore, UnreadableFileIsReportedAndNotDeleted) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempFolder dir;
  std::string path = dir / "settings.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.openFile(path));
    s.setInt("LENGUAGE", 1);
  }
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  LevelLogCapture errors;
  SettingsStore s;
  EXPECT_FALSE(s.openFile(path));
  ASSERT_EQ(errors.lines().size(), 1u) << errors.text();
  EXPECT_NE(errors.lines()[0].find(path), std::string::npos);
  EXPECT_TRUE(fs::exists(path) || fs::exists(path + ".broken-1"));
  EXPECT_FALSE(s.has("LENGUAGE"));
}

}  // namespace vb::test
