/*
 * Checks that files in the data folder can be written, read back and replaced, and that names
 * leading out of it are refused. The fixture points the static DataFolder at a folder inside a
 * temporary one, which leaves room beside it to see whether anything escaped. The last test runs a
 * reader thread against a writer to show that a replacement appears as a whole.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace fs = std::filesystem;
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::setPath(dir / "data"); }
  void TearDown() override { DataFolder::setPath({}); }
  TempFolder dir;
};

// A string iterator does not convert to a byte, so these braces pick the range constructor and
// copy the characters.
std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(DataFolderTest, WritesReadBackAndReplaceWithoutLeftovers) {
  EXPECT_EQ(DataFolder::path(), dir / "data");
  EXPECT_FALSE(DataFolder::exists("com.example.app.png"));
  ASSERT_TRUE(DataFolder::write("com.example.app.png", bytesOf("first version")));
  ASSERT_TRUE(DataFolder::write("com.example.app.png", bytesOf("second")));
  ASSERT_TRUE(DataFolder::write("icons/nested.png", bytesOf("in a sub folder")));
  EXPECT_TRUE(DataFolder::exists("com.example.app.png"));

  std::vector<unsigned char> out;
  ASSERT_TRUE(DataFolder::read("com.example.app.png", out));
  EXPECT_EQ(out, bytesOf("second"));
  ASSERT_TRUE(DataFolder::read("icons/nested.png", out));
  EXPECT_EQ(out, bytesOf("in a sub folder"));

  // The listing covers the top level only, so nested.png shows up through its folder. A temporary
  // file left behind by a write would appear as an extra name.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(DataFolder::path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"com.example.app.png", "icons"}));
}

TEST_F(DataFolderTest, MissingFilesAndEscapingNamesFail) {
  std::vector<unsigned char> out;
  LevelLogCapture errors;
  EXPECT_FALSE(DataFolder::read("never-written.png", out));
  EXPECT_FALSE(DataFolder::write("../outside.png", bytesOf("x")));
  EXPECT_FALSE(DataFolder::write("/absolute.png", bytesOf("x")));
  // This name leads back to the data folder itself, which exists, and is still refused because it
  // steps outside on the way.
  EXPECT_FALSE(DataFolder::exists("../data"));
  EXPECT_FALSE(fs::exists(dir / "outside.png"));
  EXPECT_EQ(errors.lines().size(), 4u) << errors.text();
}

// A reader never sees a half-written file while another thread replaces it.
TEST_F(DataFolderTest, ReadersSeeTheOldOrTheNewBytes) {
  // The two contents differ in length and in every byte, so a mixture or a cut-off file equals
  // neither.
  const std::vector<unsigned char> a(200000, 'a');
  const std::vector<unsigned char> b(70000, 'b');
  ASSERT_TRUE(DataFolder::write("cache.bin", a));
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    std::vector<unsigned char> out;
    while (!stop) {
      // A failed read counts as torn too, so the file may not be missing even for a moment during
      // a replacement.
      if (!DataFolder::read("cache.bin", out) || (out != a && out != b)) ++torn;
    }
  });
  // The file starts as a, and i = 0 writes b, so each write changes the content.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(DataFolder::write("cache.bin", i % 2 ? a : b));
  stop = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace vb::test
