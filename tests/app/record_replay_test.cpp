// The game binary records a session's input as a script that replays it
// exactly, and writes the sound of a headless run as a WAV file in which a
// touch's sound starts at the touch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/model/catalogue.h"
#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode. A file that can't be opened gives an empty string rather
// than an error, so callers must check the size or the content themselves.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Finds the minigame's index by its template path, so a reordered catalogue doesn't break the
// tests. It gives -1 when no row has that path.
int pugSlot() {
  for (const CatalogueRow& row : Catalogue::global().rows())
    if (row.templatePath == "templates/minigames/puginstruments.json") return row.index;
  return -1;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir); }
  // The path is quoted because it is pasted into a command line, where a space in the folder's
  // name would split it.
  std::string at(const std::string& file) const { return "\"" + (dir / file).string() + "\""; }
  fs::path dir = testFolder("vb-record");
};

// Plays a script while recording it, plays the recording, and compares the final screenshots byte
// for byte.
TEST_F(RecordReplayTest, ARecordedSessionReplaysToTheSamePicture) {
  // The pug band's tambourine button, its left hit zone with a held finger, then a key.
  std::ofstream(dir / "play.txt") << "0.6 tap 0.776 0.291\n1.0 down 3 0.391 0.593\n1.2 move 3 0.40 0.60\n"
                                     "1.4 up 3 0.40 0.60\n1.6 key space\n";
  // Both runs share this length, seed and minigame, so the input script is what is under test. A
  // different seed could change the picture on its own.
  std::string common = " --headless --seconds 2.5 --seed 9 --minigame " + std::to_string(pugSlot());
  // The runs get separate data folders, d1 and d2, so nothing the first leaves on disk can reach
  // the replay.
  GameRun first = runGame(common + " --data-dir " + at("d1") + " --script " + at("play.txt") + " --record " +
                          at("session.txt") + " --screenshot " + at("first.png"));
  ASSERT_EQ(first.status, 0) << first.output;
  std::string session = bytesOf(dir / "session.txt");
  EXPECT_NE(session.find(" down "), std::string::npos) << session;
  EXPECT_NE(session.find(" up "), std::string::npos) << session;
  // The script's "key space" is expected back as a "keydown space" event, so the recording isn't a
  // plain copy of the script.
  EXPECT_NE(session.find(" keydown space"), std::string::npos) << session;

  GameRun replay = runGame(common + " --data-dir " + at("d2") + " --script " + at("session.txt") + " --screenshot " +
                           at("replay.png"));
  ASSERT_EQ(replay.status, 0) << replay.output;
  std::string a = bytesOf(dir / "first.png"), b = bytesOf(dir / "replay.png");
  // Two missing screenshots would both read as empty strings and compare equal, so a real size is
  // required first.
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "the replay ends on the recorded session's picture";
}

// 16-bit samples of a WAV file written by --audio-out, after checking its header.
std::vector<std::int16_t> wavSamples(const std::string& bytes, int& rate, int& channels) {
  // Reads four bytes, lowest first. Each goes through unsigned char, since a plain char of 0x80 or
  // more could sign-extend and spoil the upper bits. It checks no bounds: the 44-byte test below
  // must come before the first call.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  std::vector<std::int16_t> out;
  // A failed check returns no samples, which is how the caller recognises a bad file.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0) return out;
  // The channel count is two bytes wide, so the mask drops the low half of the rate that follows
  // it at offset 24.
  channels = static_cast<int>(u32(22) & 0xffff);
  rate = static_cast<int>(u32(24));
  std::uint32_t size = u32(40);
  // Both size fields must agree with the real length: 100 bytes of samples mean a 144-byte file,
  // 100 at offset 40 and 136 at offset 4.
  if (size != bytes.size() - 44 || u32(4) != 36 + size) return out;
  out.resize(size / 2);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                       static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
  return out;
}

// Level between two times in seconds, as a fraction of 16-bit full scale. Times are cut to whole
// frames before multiplying by the channels, so a range starts on a frame's first channel: 1.5 s
// of stereo at 44100 Hz starts at sample 132300.
double rms(const std::vector<std::int16_t>& s, int rate, int channels, double from, double to) {
  std::size_t a = static_cast<std::size_t>(from * rate) * channels, b = static_cast<std::size_t>(to * rate) * channels;
  double sum = 0;
  for (std::size_t i = a; i < b && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) / 32768.0 : 0;
}

TEST_F(RecordReplayTest, TheSoundOfAHeadlessRunHasTheTouchsSoundAtTheTouch) {
  {
    // Music off, so the only sounds are the band's.
    SettingsStore store;
    // The inner block ends the store's life before the game starts on the same data folder.
    fs::create_directories(dir / "data");
    ASSERT_TRUE(store.openFile((dir / "data" / SettingsStore::kFileName).string()));
    store.setInt("music_model_config", 0);
  }
  std::ofstream(dir / "tap.txt") << "1.5 tap 0.391 0.593\n";
  GameRun r = runGame("--headless --renderer null --seconds 3 --seed 2 --minigame " + std::to_string(pugSlot()) +
                      " --data-dir " + at("data") + " --script " + at("tap.txt") + " --audio-out " + at("run.wav"));
  ASSERT_EQ(r.status, 0) << r.output;
  int rate = 0, channels = 0;
  std::vector<std::int16_t> samples = wavSamples(bytesOf(dir / "run.wav"), rate, channels);
  ASSERT_FALSE(samples.empty()) << "a valid WAV file";
  EXPECT_EQ(channels, 2);
  // The sample count covers both channels, so it is divided by the channels and then by the rate
  // to give seconds.
  EXPECT_NEAR(static_cast<double>(samples.size()) / channels / rate, 3.0, 0.02) << "as long as the run";
  // The quiet window skips the run's first 0.6 s and stops 0.05 s short of the tap at 1.5 s.
  EXPECT_LT(rms(samples, rate, channels, 0.6, 1.45), 0.001) << "quiet before the touch";
  EXPECT_GT(rms(samples, rate, channels, 1.5, 2.0), 0.01) << "the strike sounds after it";
}

}  // namespace
}  // namespace vb::test
