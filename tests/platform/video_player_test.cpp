/*
 * Runs a VideoPlayer in a World that advances by fixed steps of 1/60 s and checks when it
 * prepares, plays, loops and ends. The fixture points the asset root at a fresh folder, so clips
 * are found there, and its listener stores the frame number of each end in ends. Time passes
 * through frames() alone, so durations are checked by counting frames, not by waiting.
 */
#include "engine/platform/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace fs = std::filesystem;
namespace {

constexpr float kFrame = 1 / 60.0f;

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = assetRoot();
    setAssetRoot(dir.path());
    player = world.createObject("intro")->addComponent<VideoPlayer>();
    player->endReached.add(ListenerId{this, "end"}, [this](VideoPlayer&) { ends.push_back(world.time().frameCount); });
  }
  // The asset root outlives the fixture, so it is put back before dir removes its folder.
  void TearDown() override { setAssetRoot(savedRoot); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  void makeFrames(const std::string& folder, const std::vector<std::string>& names) {
    fs::create_directories(dir / folder);
    for (const auto& n : names) std::ofstream(dir / (folder + "/" + n)) << "img";
  }

  TempFolder dir;
  std::string savedRoot;
  World world;
  VideoPlayer* player = nullptr;
  std::vector<std::uint64_t> ends;
};

TEST_F(VideoPlayerTest, TimedClipPreparesNextUpdateAndEndsOnce) {
  player->duration = 0.5f;
  player->prepare();
  EXPECT_FALSE(player->isPrepared());
  frames(1);
  ASSERT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), 0.5);
  EXPECT_EQ(player->framePath(), "");

  player->play();
  // 29 frames make 0.483 s, just short of 0.5; two more make 0.517 s, which leaves a frame for
  // rounding.
  frames(29);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(player->isPlaying());
  frames(2);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(player->isPlaying());
  frames(60);
  EXPECT_EQ(ends.size(), 1u);

  // Played again after the end, it starts over.
  player->play();
  frames(31);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(VideoPlayerTest, ImageSequencePlaysItsFramesInNaturalOrder) {
  makeFrames("videos/intro", {"frame10.png", "frame2.png", "frame1.png", "notes.txt", "frame3.png"});
  player->clip = "videos/intro";
  player->frameRate = 10;
  player->play();  // prepares first
  frames(1);
  ASSERT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  // notes.txt is no image and is not counted: 4 frames at 10 a second last 0.4 s.
  EXPECT_EQ(player->frameCount(), 4);
  EXPECT_DOUBLE_EQ(player->length(), 0.4);
  std::vector<std::string> shown;
  // An image stays for about 6 world frames, so repeats are skipped below; 30 steps bound the loop
  // if no end comes.
  for (int i = 0; i < 30 && ends.empty(); ++i) {
    std::string f = fs::path(player->framePath()).filename().string();
    if (shown.empty() || shown.back() != f) shown.push_back(f);
    frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"frame1.png", "frame2.png", "frame3.png", "frame10.png"}));
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, AMissingClipIsLoggedAndStillEnds) {
  player->clip = "videos/none";
  player->duration = 0.1f;
  LevelLogCapture errors;
  player->play();
  frames(1);
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("'intro'"), std::string::npos);
  EXPECT_NE(errors.lines()[0].find("videos/none"), std::string::npos);
  // Without images the duration of 0.1 s still applies, and 10 frames pass it.
  frames(10);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEndEachPassAndAHiddenPlayerHolds) {
  player->duration = 0.25f;
  player->loop = true;
  player->play();
  // One frame prepares, then a pass takes 15 frames: ends near 15, 30, 45 and 60, with one frame
  // spare.
  frames(1 + 61);
  EXPECT_EQ(ends.size(), 4u);
  EXPECT_TRUE(player->isPlaying());

  double at = player->time();
  player->object().setActive(false);
  frames(120);
  EXPECT_EQ(player->time(), at);
  EXPECT_EQ(ends.size(), 4u);
}

}  // namespace
}  // namespace vb::test
