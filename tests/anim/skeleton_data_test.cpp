/*
 * Tests the skeleton parser, its key sampling and its file cache without a world or any
 * components. The good path parses the shared figure and looks items up by name. The faulty path
 * is a table: each case holds one small JSON text with a single fault, the words its problem line
 * must contain and whether data still comes back. Loading by path is tested last, with a file that
 * does not exist.
 */
#include <gtest/gtest.h>

#include "engine/anim/skin.h"
#include "tests/anim/fixtures.h"

namespace vb::test {
namespace {

TEST(SkeletonDataTest, ReadsBonesSlotsSkinsAndDurations) {
  auto data = parseFigure();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->bones.size(), 5u);
  // Bones refer to their parent by index in the same list, and looking a bone up by name gives
  // such an index.
  EXPECT_EQ(data->bones[data->findBone("arm")].parent, data->findBone("body"));
  EXPECT_EQ(data->bones[1].position, (Vec2{0, 1}));
  ASSERT_EQ(data->slots.size(), 3u);
  EXPECT_EQ(data->slots[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(data->slots[2].attachment, "construction-hat");
  ASSERT_NE(data->defaultSkin(), nullptr);
  EXPECT_NE(data->defaultSkin()->attachment(data->findSlot("hat"), "construction-hat"), nullptr);
  EXPECT_NE(data->findSkin("blue"), nullptr);
  // An explicit duration wins; otherwise the last key gives it.
  EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 0.5f);
  // "idle" has no duration of its own and ends with its last key at 0.5 s, while "wave" states 1
  // s.
  EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 1.0f);
  // With neither keys nor a duration the length is 0, yet the animation is still found; an unknown
  // name gives null instead.
  EXPECT_FLOAT_EQ(data->findAnimation("blink")->duration, 0.0f);
  EXPECT_EQ(data->findAnimation("nope"), nullptr);
}

TEST(SkeletonDataTest, SamplesCurves) {
  // A key's curve shapes the stretch from that key to the next one, so the last key needs none.
  // The 99 passed below is the fallback for an empty list, and showing up anywhere else would be
  // an error.
  std::vector<FloatKey> keys{{0, 0, Curve::Linear}, {1, 10, Curve::Stepped}, {2, 20, Curve::Smooth}, {3, 30}};
  // Times outside the keys hold the nearest end: 0 before the first key and 30 after the last.
  EXPECT_FLOAT_EQ(sampleKeys(keys, -1, 99), 0);
  EXPECT_FLOAT_EQ(sampleKeys(keys, 0.5f, 99), 5);
  EXPECT_FLOAT_EQ(sampleKeys(keys, 1.9f, 99), 10) << "stepped holds until the next key";
  // Smooth still passes through the middle, 25 at half way; only the next check, a quarter of the
  // way in, tells it from linear.
  EXPECT_FLOAT_EQ(sampleKeys(keys, 2.5f, 99), 25);
  EXPECT_LT(sampleKeys(keys, 2.25f, 99), 22.5f) << "smooth starts slower than linear";
  EXPECT_FLOAT_EQ(sampleKeys(keys, 5, 99), 30);
  EXPECT_FLOAT_EQ(sampleKeys(std::vector<FloatKey>{}, 1, 99), 99);
}

// One faulty input. The label also becomes the test's name, so labels must still differ once their
// punctuation and spaces are replaced.
struct BrokenCase {
  const char* what;
  const char* json;
  const char* expected;  // part of the problem line
  bool stillLoads;       // the rest of the file is usable
};

class SkeletonDataBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SkeletonDataBrokenTest, NamesTheFileAndTheItem) {
  const BrokenCase& c = GetParam();
  std::vector<std::string> problems;
  auto data = SkeletonData::parse(c.json, "skeletons/broken.json", problems);
  // Exactly one problem is allowed, so a fault that sets off follow-up messages fails too. It is
  // an ASSERT because the lines below read the first entry.
  ASSERT_EQ(problems.size(), 1u) << c.what;
  EXPECT_NE(problems[0].find("skeletons/broken.json: "), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  EXPECT_EQ(data != nullptr, c.stillLoads) << c.what;
}

// Valid pieces to be joined with neighbouring string literals, so a case spells out only its
// faulty part. They carry no outer braces or commas; each case adds those itself.
#define BONES R"("bones": [{ "name": "root" }, { "name": "arm", "parent": "root" }])"
#define SLOTS R"("slots": [{ "name": "arm", "bone": "arm" }])"

// The cases show where the parser draws the line: faults in the JSON itself, in bones or in slots
// give no data at all, while faults in skins or animations are reported and the rest still loads.
// Keys are numbered from 0, so "key 1" is the second key, at 0.5 after 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataBrokenTest,
    ::testing::Values(
        BrokenCase{"not json", "{ bones: ", "not valid JSON", false},
        BrokenCase{"no bones", R"({ "bones": [] })", "at least one bone", false},
        BrokenCase{"parent after child", R"({ "bones": [{ "name": "a", "parent": "b" }, { "name": "b" }] })",
                   "bone 'a': parent \"b\" is not a bone listed before it", false},
        BrokenCase{"twin bones", R"({ "bones": [{ "name": "a" }, { "name": "a" }] })", "a second bone", false},
        BrokenCase{"slot on no bone", "{" BONES R"(, "slots": [{ "name": "s", "bone": "leg" }] })",
                   "slot 's': \"bone\" must name a bone", false},
        BrokenCase{"bad colour", "{" BONES R"(, "slots": [{ "name": "s", "bone": "arm", "color": "#GG" }] })",
                   "slot 's' color", false},
        BrokenCase{"skin of an unknown slot", "{" BONES "," SLOTS R"(, "skins": { "x": { "leg": {} } } })",
                   "skin 'x': no slot 'leg'", true},
        BrokenCase{"attachment with nothing to draw",
                   "{" BONES "," SLOTS R"(, "skins": { "default": { "arm": { "a": {} } } } })",
                   "attachment 'a': needs a \"sprite\"", true},
        BrokenCase{"keys out of order",
                   "{" BONES R"(, "animations": { "w": { "bones": { "arm": { "rotate": [[1, 0], [0.5, 1]] } } } } })",
                   "animation 'w' bone 'arm' rotate key 1: time 0.5 comes before", true},
        BrokenCase{"unknown curve",
                   "{" BONES R"(, "animations": { "w": { "bones": { "arm": { "rotate": [[0, 0, "bouncy"]] } } } } })",
                   "unknown curve 'bouncy'", true},
        BrokenCase{"unknown timeline",
                   "{" BONES R"(, "animations": { "w": { "bones": { "arm": { "shear": [] } } } } })",
                   "unknown timeline 'shear'", true},
        BrokenCase{"timeline of no bone",
                   "{" BONES R"(, "animations": { "w": { "bones": { "leg": { "rotate": [[0, 1]] } } } } })",
                   "animation 'w' bone 'leg': no such bone", true},
        BrokenCase{"negative duration", "{" BONES R"(, "animations": { "w": { "duration": -1 } } })",
                   "\"duration\" must be", true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "bad colour" becomes
      // "bad_colour". The cast is needed because isalnum is undefined for negative char values.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(SkeletonDataTest, MissingFileLogsOneErrorAndIsRemembered) {
  // Starts from an empty cache, so the first load really tries the file and logs. The second
  // returns the remembered null without another line.
  SkeletonData::clearCache();
  LogLines errors(LogLevel::Error);
  EXPECT_EQ(SkeletonData::load("skeletons/no-such-file.json"), nullptr);
  EXPECT_EQ(SkeletonData::load("skeletons/no-such-file.json"), nullptr);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("skeletons/no-such-file.json"), std::string::npos);
}

}  // namespace
}  // namespace vb::test
