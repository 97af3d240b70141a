// The JSON string and voice tables, the generic frame, and the game's own tables.
#include <filesystem>

#include "engine/core/files.h"
#include "game/model/game_json.h"
#include "tests/game/lang_fixture.h"

namespace vb::test {
namespace {

using Model::MultilanguageManager;
using Model::MultilanguageSounds;
using Model::MultilanguageStrings;

// Three languages, one more than the string and clip tables below provide, so language 2 is valid
// for the manager but missing from those tables.
const char* kText = "<languages><language/><language/><language/></languages>";

// Covers the tables that are read by group name and position in the current language, and the
// generic JSON frame. Tests write their files first, then launch the manager and call Init on the
// services, since Init is when the files are read. Lookups afterwards use the manager's current
// language, so changing it needs no reload. Bad input is expected to give an empty result and a
// log line, which a LangLog created beforehand collects.
class LangTablesTest : public LangTest {
 protected:
  LangTablesTest() { write("Game/multilanguage-text.xml", kText); }
};

TEST_F(LangTablesTest, StringsFollowTheCurrentLanguage) {
  // The fields "extra" and "language" need no handling: languages count by order, so Spanish, 1,
  // reads the second entry and position 1 of "numbers" gives "uno".
  write("Game/multilanguage-strings.json", R"({"name": "t", "extra": 1, "laguages": [
    {"language": "en", "stringsGroups": [{"nameID": "colours", "strings": ["red"]},
                                         {"nameID": "numbers", "strings": ["zero", "one"]}]},
    {"language": "es", "stringsGroups": [{"nameID": "colours", "strings": ["rojo"]},
                                         {"nameID": "numbers", "strings": ["cero", "uno"]}]}]})");
  auto& m = launch(SystemLanguage::Spanish);
  MultilanguageStrings::Init();
  auto& s = *MultilanguageStrings::instance;
  EXPECT_EQ(s.hashNames, (std::vector<std::string>{"colours", "numbers"}));
  EXPECT_EQ(s.getText("numbers", 1), "uno");
  m.changeLanguage(0);
  EXPECT_EQ(s.getText("numbers", 1), "one");
  EXPECT_EQ(s.getText("colours", 0), "red");

  LangLog log;
  // Each case breaks one part of the lookup. Group names are case-sensitive, "numbers" has
  // positions 0 and 1 only, and this table has no third language.
  struct Case {
    const char* group;
    int index;
    int language;
    const char* logged;
  } cases[] = {{"Numbers", 0, 0, "no group 'Numbers'"},
               {"numbers", 2, 0, "no position 2"},
               {"numbers", -1, 0, "no position -1"},
               {"numbers", 0, 2, "no language 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Sets the field directly, so nothing is stored and no labels are reshown.
    m.LANG = c.language;
    EXPECT_EQ(s.getText(c.group, c.index), "");
    EXPECT_TRUE(log.has(c.logged));
  }
}

TEST_F(LangTablesTest, SoundPathsSplitPerLanguageIntoAGridOfClips) {
  // A bar separates the names per language: "hi|hola" means ENG/hi and SPA/hola. A name without a
  // bar, such as "same", is used in both folders.
  write("Game/multilanguage-sounds.json", R"({"name": "s", "groupSounds": [
    {"nameID": "pair", "paths": ["hi|hola", "same"]},
    {"nameID": "three", "paths": ["a", "b", "c"]}]})");
  // SPA/b is left out on purpose, for the missing-clip check below.
  for (const char* clip : {"ENG/hi", "SPA/hola", "ENG/same", "SPA/same", "ENG/a", "ENG/b", "ENG/c", "SPA/a", "SPA/c"})
    writeClip(std::string("Game/MultilangSounds/") + clip + ".wav");

  auto& m = launch(SystemLanguage::English);
  LangLog log;
  MultilanguageSounds::Init();
  auto& s = *MultilanguageSounds::instance;
  EXPECT_EQ(s.sourcePath, "Game/");
  ASSERT_EQ(s.sounds.size(), 2u);
  ASSERT_EQ(s.sounds[0].size(), 2u);
  // The grid is rectangular: every group gets the length of the longest one, 3. The group "pair"
  // has two clips, so its position 2 exists but is empty.
  ASSERT_EQ(s.sounds[0][0].size(), 3u);  // P is the longest group

  // Turns an empty result into a readable name, so clips can be compared as text without using a
  // null pointer.
  auto name = [&](const char* group, int index) {
    auto clip = s.getSound(group, index);
    return clip ? clip->name() : std::string("<none>");
  };
  EXPECT_EQ(name("pair", 0), "hi");
  EXPECT_EQ(name("pair", 1), "same");
  EXPECT_EQ(name("pair", 2), "<none>");  // beyond the shorter group
  m.LANG = MultilanguageManager::SPA;
  EXPECT_EQ(name("pair", 0), "hola");
  EXPECT_EQ(name("pair", 1), "same");
  EXPECT_EQ(name("three", 1), "<none>");  // missing clip: empty entry
  EXPECT_TRUE(log.has("SPA/b"));
  // The gap left by the missing clip keeps its place, so "c" is still at position 2.
  EXPECT_EQ(name("three", 2), "c");

  // Portuguese has no clip folder; unknown groups and positions are empty too.
  struct Case {
    const char* group;
    int index;
    int language;
    const char* logged;
  } cases[] = {{"pair", 0, MultilanguageManager::POR, "no clips for language 2"},
               {"missing", 0, 0, "no group 'missing'"},
               {"three", 3, 0, "no position 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    m.LANG = c.language;
    EXPECT_EQ(s.getSound(c.group, c.index), nullptr);
    EXPECT_TRUE(log.has(c.logged));
  }
}

TEST_F(LangTablesTest, GameCopyWinsAndClipsComeFromItsFolder) {
  write("Game/multilanguage-strings.json",
        R"({"laguages": [{"stringsGroups": [{"nameID": "g", "strings": ["game"]}]}]})");
  write("Model/multilanguage-strings.json",
        R"({"laguages": [{"stringsGroups": [{"nameID": "g", "strings": ["model"]}]}]})");
  write("Game/multilanguage-sounds.json", R"({"groupSounds": [{"nameID": "g", "paths": ["clip"]}]})");
  write("Model/multilanguage-sounds.json", R"({"groupSounds": [{"nameID": "m", "paths": ["clip"]}]})");
  writeClip("Model/MultilangSounds/ENG/clip.wav");  // only the shared folder has the clip

  launch(SystemLanguage::English);
  MultilanguageStrings::Init();
  MultilanguageSounds::Init();
  EXPECT_EQ(MultilanguageStrings::instance->getText("g", 0), "game");
  EXPECT_EQ(MultilanguageSounds::instance->hashKeys, std::vector<std::string>{"g"});
  // The table came from Game, so its clips are looked for only there, although the Model folder
  // has a clip of that name.
  EXPECT_EQ(MultilanguageSounds::instance->getSound("g", 0), nullptr);

  // The services keep what they read at Init, so they are dropped before the Game files are
  // removed and the tables are read again.
  resetLanguageServices();
  std::filesystem::remove(folder / "Game/multilanguage-strings.json");
  std::filesystem::remove(folder / "Game/multilanguage-sounds.json");
  launch(SystemLanguage::English);
  MultilanguageStrings::Init();
  MultilanguageSounds::Init();
  EXPECT_EQ(MultilanguageStrings::instance->getText("g", 0), "model");
  EXPECT_EQ(MultilanguageSounds::instance->sourcePath, "Model/");
  ASSERT_NE(MultilanguageSounds::instance->getSound("m", 0), nullptr);
}

TEST_F(LangTablesTest, BrokenJsonTablesLogAndServeNothing) {
  write("Game/multilanguage-strings.json", "{\"laguages\": [");
  write("Game/multilanguage-sounds.json", "[1, 2");
  LangLog log;
  launch(SystemLanguage::English);
  MultilanguageStrings::Init();
  MultilanguageSounds::Init();
  // The message names the resource without its .json extension.
  EXPECT_TRUE(log.has("MultilanguageStrings: 'Game/multilanguage-strings' is not a valid table"));
  EXPECT_TRUE(log.has("MultilanguageSounds: 'Game/multilanguage-sounds' is not a valid table"));
  // A failed load still leaves an instance, so callers get empty results and not a null service.
  EXPECT_EQ(MultilanguageStrings::instance->getText("numbers", 0), "");
  EXPECT_EQ(MultilanguageSounds::instance->getSound("numbers", 0), nullptr);
}

struct Level {
  std::string id;
  int stars = 0;
};
// The JSON library finds this function by its argument type, so it must stay in the same namespace
// as Level. value() uses the default when a key is absent, but throws when the key holds another
// type.
void from_json(const nlohmann::json& j, Level& l) {
  l.id = j.value("id", std::string{});
  l.stars = j.value("stars", 0);
}

TEST_F(LangTablesTest, GameJsonReadsTheGeneralFrame) {
  write("Game/levels.json",
        R"({"version": "2", "name": "levels", "other": true,
            "elements": [{"id": "a", "stars": 3}, {"id": "b", "more": 1}]})");
  // The path may be given with or without .json; the frames below leave it out.
  Helpers::GameJSON<Level> levels("Game/levels.json");
  ASSERT_TRUE(levels.loaded());
  EXPECT_EQ(levels.getVersion(), "2");
  EXPECT_EQ(levels.getName(), "levels");
  ASSERT_EQ(levels.getElements().size(), 2u);
  EXPECT_EQ(levels.getElement(0).stars, 3);
  EXPECT_EQ(levels.getElement(1).id, "b");

  LangLog log;
  // A position past the end gives a default Level, with an empty id, and a log line.
  EXPECT_EQ(levels.getElement(2).id, "");
  Helpers::GameJSON<Level> missing("Game/none");
  // The id is a number where Level reads a string. One such element rejects the whole frame, so no
  // elements remain.
  write("Game/bad.json", "{\"elements\": [{\"id\": 1}]}");
  Helpers::GameJSON<Level> bad("Game/bad");
  EXPECT_FALSE(missing.loaded());
  EXPECT_FALSE(bad.loaded());
  EXPECT_TRUE(bad.getElements().empty());
  EXPECT_TRUE(log.has("no element 2"));
  EXPECT_TRUE(log.has("no resource 'Game/none'"));
  EXPECT_TRUE(log.has("'Game/bad' is not a valid frame"));
}

// The committed tables: number words in every language, every voice clip present.
TEST_F(LangTablesTest, GameTablesHaveNumberWordsAndEveryVoiceClip) {
  // Switches from the test's folder to the game's own resources before the launch reads any table.
  ResourceStore::global().setRoot(assetPath("resources"));
  LangLog log;
  auto& m = launch(SystemLanguage::English);
  MultilanguageSounds::Init();
  MultilanguageStrings::Init();
  ASSERT_EQ(m.data.size(), 3u);
  for (int lang : {0, 1, 2}) {
    m.LANG = lang;
    SCOPED_TRACE(lang);
    for (int d = 0; d <= 9; ++d) EXPECT_NE(MultilanguageStrings::instance->getText("numbers", d), "");
    // Compares only the number of texts, so an identifier added to one language and forgotten in
    // another shows up.
    EXPECT_EQ(m.data[static_cast<size_t>(lang)].size(), m.data[0].size());
  }
  m.LANG = 1;
  EXPECT_EQ(MultilanguageStrings::instance->getText("numbers", 7), "siete");
  // Voice clips are checked for the first two languages only; the third has words but no clips.
  for (int lang : {0, 1}) {
    m.LANG = lang;
    SCOPED_TRACE(lang);
    for (int d = 0; d <= 9; ++d) EXPECT_NE(MultilanguageSounds::instance->getSound("numbers", d), nullptr);
    for (int k : {MultilanguageSounds::AUDIO_INST_CORRECT, MultilanguageSounds::AUDIO_INST_TRY_AGAIN,
                  MultilanguageSounds::AUDIO_INST_WELCOME}) {
      auto clip = MultilanguageSounds::instance->getSound("instructions", k);
      // An ASSERT, because the next line uses the clip.
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->length(), 0.2f);
    }
  }
  // The log was opened before the launch, so this also catches complaints about table entries that
  // no lookup above touched.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace vb::test
