// The catalogue table: what a broken table reports, what the shipped main
// scene builds from it, and that a row carries its icon, music and name with it.
#include "game/model/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/app/engine_setup.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/platform/settings_store.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/model/game_data.h"
#include "game/register.h"
#include "game/shell/catalogue_check.h"
#include "game/shell/game.h"
#include "game/shell/menu/game_controller_main.h"
#include "game/shell/navigation/navigation_services.h"
#include "tests/support/game_binary.h"
#include "tests/support/log_capture.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

// The tests take the shipped table as text, edit it, and follow it through parsing, the scene
// built from it and the asset check. Parsing returns a catalogue and appends its problems to a
// list; a catalogue made global before the main scene loads decides that scene's slots, icons,
// music and names. The check tests write the edited table and scene into a temporary asset folder
// instead and count what the asset check reports. Catalogue, settings, game statics and asset root
// are shared by the whole process, so the fixtures put them back.
std::string readAsset(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(readTextFile(assetPath(relative), text)) << relative;
  return text;
}

TEST(CatalogueParse, EveryProblemIsOneLineNamingTheRow) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Left without its closing brace, so a case can append one faulty member to an otherwise valid
  // row and close it.
  const std::string good = R"({"index": 0, "analytics": "main", "name": {"en": "Menu"}, "template": "t.json")";
  // Each text is built around one fault. Columns count from 1: in the last case 1e400 fills
  // columns 110 to 114 and the error names its final digit, as the value is beyond what a double
  // can hold. In "not json" the n could begin null, so the error falls on the o in column 2. The
  // row with next 3 stands alone in its table, so the last valid index is 0.
  const Case cases[] = {
      {"not json", "t.json: line 1, column 2: not valid JSON"},
      {R"({"rows": []})", "expected an object with a \"minigames\" list"},
      {R"({"minigames": [{"index": 1, "analytics": "a", "name": {"en": "A"}, "template": "t.json"}]})",
       "row 0: 'index' is 1 but the row stands at 0"},
      {R"({"minigames": [{"index": 0, "name": {"en": "A"}, "template": "t.json"}]})", "row 0: 'analytics' is missing"},
      {R"({"minigames": [{"index": 0, "analytics": "a", "name": {"es": "A"}, "template": "t.json"}]})",
       "row 0: name: 'en' is missing"},
      {R"({"minigames": [{"index": 0, "analytics": "a", "name": {"en": "A"}}]})", "row 0: 'template' is missing"},
      {R"({"minigames": [)" + good + R"(, "frame": "round"}]})", "'frame' must be \"phone\" or \"panel\""},
      {R"({"minigames": [)" + good + R"(, "music": -2}]})", "'music' must be a whole number from 0"},
      {R"({"minigames": [)" + good + R"(, "colour": 3}]})", "row 0: unknown member 'colour'"},
      {R"({"minigames": [)" + good + R"(, "icon": {"skin": "x"}}]})", "row 0: icon: 'sound' is missing"},
      {R"({"minigames": [)" + good + R"(, "next": 3}]})", "row 0: 'next' is 3, beyond the last row"},
      {R"({"minigames": [)" + good + R"(, "cameraSize": 1e400}]})",
       "t.json: line 1, column 114: a number out of range"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so an earlier message cannot satisfy a later one.
    std::vector<std::string> errors;
    Catalogue::parse(c.text, "t.json", errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // The expected text may be part of any reported line, so a case still passes when its fault
    // leads to further messages.
    bool found = false;
    for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << c.text << " gave: " << ::testing::PrintToString(errors);
  }
}

TEST(CatalogueParse, ABrokenRowKeepsItsPlaceSoLaterIndexesStay) {
  std::vector<std::string> errors;
  Catalogue c = Catalogue::parse(
      R"({"minigames": [{"index": 0, "analytics": "main", "name": {"en": "Menu"}, "template": "m.json"},
                        {"index": 1, "name": {"en": "Broken"}, "template": "b.json"},
                        {"index": 2, "analytics": "paint", "name": {"en": "Paint", "es": "Pintar"}, "template": "p.json",
                         "timed": false, "music": 4, "frame": "panel", "cameraSize": 9.2}]})",
      "t.json", errors);
  // Row 1 lacks its analytics name and is reported once, yet it still counts. Dropping it would
  // make row 2 fail its own index check and shift the lookups below.
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(c.analyticsName(2), "paint");
  // The second argument is the language: 1 finds the Spanish name, and 2 has no entry in this row.
  EXPECT_EQ(c.displayName(2, 1), "Pintar");
  EXPECT_EQ(c.displayName(2, 2), "Paint") << "a missing language falls back to English";
  EXPECT_FALSE(c.isTimed(2));
  EXPECT_EQ(c.row(2)->musicTrack, 4);
  EXPECT_EQ(c.row(2)->frame, SlotFrame::Panel);
  EXPECT_FLOAT_EQ(c.row(2)->cameraSize, 9.2f);
  // Lookups outside rows 0 to 2 give harmless defaults: an empty name here, and not timed for -1.
  EXPECT_EQ(c.analyticsName(7), "") << "outside the catalogue";
  EXPECT_FALSE(c.isTimed(-1));
}

// The shipped main scene, built from a catalogue given to it.
class CatalogueScene : public ::testing::Test {
 protected:
  // Components must be registered before the scene loads, since the loader creates them from the
  // names in the asset files.
  void SetUp() override {
    registerEngineComponents();
    registerGameComponents();
    resetGameStatics();
    Screen::set(1280, 720, 1);
  }
  // A swapped table or a chosen language would otherwise reach the next test, because these
  // globals outlive the world.
  void TearDown() override {
    Catalogue::reload();
    resetGameStatics();
    SettingsStore::global().useMemory();
  }
  // Call this after replacing the global catalogue or setting the language, because the scene
  // takes both while it is built and started. It returns null when the scene has no hub, so
  // callers assert on the result.
  Game* loadMain() {
    EXPECT_TRUE(SceneManager::of(world).loadNow("scenes/main.json"));
    Game* hub = world.findFirstOfType<Game>();
    for (int i = 0; i < 10; ++i) world.runFrame(1 / 60.0f);
    return hub;
  }
  // Icon names use two digits: index 3 looks up Icon03 and index 12 looks up Icon12. Null means
  // that the menu or the icon is absent.
  Object* icon(int index) {
    auto* menu = world.findFirstOfType<GameControllerMain>(true);
    return menu ? menu->iconsContent->object().find("Icon" + std::string(index < 10 ? "0" : "") + std::to_string(index))
                : nullptr;
  }
  World world;
};

TEST_F(CatalogueScene, SwappingTwoRowsMovesTheSlotIconMusicAndNameTogether) {
  // Rows 12 (balloons) and 14 (pug band) change places, with their indexes.
  std::string text = readAsset(Catalogue::FILE);
  // Relies on the table keeping one row per line with a comma after it, so it does not suit the
  // last row. The comma in the search text stops a short index from matching a longer one with the
  // same first digits.
  auto rowText = [&](int index) {
    std::size_t start = text.find("{\"index\": " + std::to_string(index) + ",");
    std::size_t end = text.find('\n', start);
    return std::make_pair(start, text.substr(start, end - start - 1));  // without the comma
  };
  auto [at12, row12] = rowText(12);
  auto [at14, row14] = rowText(14);
  std::string moved12 = row12, moved14 = row14;
  // The first 12 characters are the opening brace, the index key and its two digits, so the rest
  // of the row moves unchanged.
  moved12.replace(0, 12, "{\"index\": 14");
  moved14.replace(0, 12, "{\"index\": 12");
  // The later row is replaced first. Were row 12 replaced first by a text of another length, the
  // offset found for row 14 would no longer be right.
  text.replace(at14, row14.size(), moved12);
  text.replace(at12, row12.size(), moved14);
  std::vector<std::string> errors;
  Catalogue swapped = Catalogue::parse(text, Catalogue::FILE, errors);
  ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  // Must come before loadMain, which builds the slots from the global catalogue.
  Catalogue::replaceGlobal(swapped);

  Game* hub = loadMain();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->gameControllers[12]->type().name, "GameControllerPugInstrumets");
  EXPECT_EQ(hub->gameControllers[14]->type().name, "GameControllerBalloons");
  EXPECT_EQ(GameData::appName(12), "puginstruments");
  EXPECT_EQ(NavigationServices::trackAfterFade(12), 5) << "the pug band's music came along";
  EXPECT_EQ(NavigationServices::trackAfterFade(14), 0);
  ASSERT_TRUE(icon(12) && icon(14));
  EXPECT_EQ(icon(12)->getComponent<SkeletonAnimation>()->skin, "pugband");
  EXPECT_EQ(icon(12)->find("Label")->getComponent<UIText>()->text, "Pug band");
  // Icons stand in catalogue order, so the pug band's icon now sits where the balloons' was.
  auto* menu = world.findFirstOfType<GameControllerMain>(true);
  Object& column = menu->iconsContent->object();
  // Child positions run one behind slot numbers here: slot 12 is child 11 and slot 14 is child 13.
  EXPECT_EQ(column.child(11), icon(12));
  EXPECT_EQ(column.child(13), icon(14));
}

TEST_F(CatalogueScene, ARowsNextChainsItsMinigameToThatSlot) {
  // The real rows' own chains taken out, then slot 3 chained to slot 4 alone.
  std::string text = std::regex_replace(readAsset(Catalogue::FILE), std::regex(R"("next": \d+, )"), "");
  // The comma after the 3 keeps the search from matching a two-digit index such as 30.
  std::string from = "{\"index\": 3,", to = "{\"index\": 3, \"next\": 4,";
  text.replace(text.find(from), from.size(), to);
  std::vector<std::string> errors;
  Catalogue::replaceGlobal(Catalogue::parse(text, Catalogue::FILE, errors));
  ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  Game* hub = loadMain();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->gameControllers[3]->nextController.get(), hub->gameControllers[4].get());
  EXPECT_FALSE(hub->gameControllers[4]->nextController) << "a row without next chains nowhere";
  // Slot 3 has to be the running game before it completes; completion then follows its
  // nextController and moves the static current index to 4.
  hub->selectGame(3);
  hub->gameControllers[3]->completeState();
  EXPECT_EQ(Game::game, 4) << "completing slot 3 goes on to slot 4";
}

TEST_F(CatalogueScene, MenuLabelsAndPlaceholdersFollowTheChosenLanguage) {
  // Stored before the scene loads, so that the labels are made in Spanish, which is language 1.
  SettingsStore::global().setInt("LENGUAGE", 1);
  Game* hub = loadMain();
  ASSERT_TRUE(hub && icon(1));
  EXPECT_EQ(icon(1)->find("Label")->getComponent<UIText>()->text, "Teléfono");
  EXPECT_EQ(icon(34)->find("Label")->getComponent<UIText>()->text, "Restaurante");
}

// --check-assets on a copy of the assets where the main scene or the table is changed.
class CatalogueCheck : public ::testing::Test {
 protected:
  // Builds an asset folder of links to the real one, leaving out the two files that the tests
  // write. If those were links as well, writing them would go through to the shipped assets.
  void SetUp() override {
    registerEngineComponents();
    registerGameComponents();
    original = assetRoot();
    dir = testFolder("vb-catalogue");
    for (const auto& entry : fs::directory_iterator(original))
      if (entry.path().filename() != "scenes" && entry.path().filename() != Catalogue::FILE)
        fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directory(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(fs::path(original) / "scenes"))
      if (entry.path().filename() != "main.json")
        fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());
    // Both texts are read while the asset root still points at the real folder.
    mainScene = readAsset("scenes/main.json");
    catalogue = readAsset(Catalogue::FILE);
  }
  // The root is put back before the folder goes, so it does not name a deleted path. Removing the
  // tree deletes the links, not the files they lead to.
  void TearDown() override {
    setAssetRoot(original);
    fs::remove_all(dir);
  }
  // Writes the current scene and table texts, runs the asset checks on the copied folder and
  // returns the number of problems found.
  int problems() {
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the check opens the file. The next line relies on the same thing.
    std::ofstream(dir / "scenes" / "main.json") << mainScene;
    std::ofstream(dir / Catalogue::FILE) << catalogue;
    setAssetRoot(dir.string());
    addCatalogueAssetCheck();
    int found = 0;
    // Keeps the lines of this run alone, so a message from an earlier case cannot be found by a
    // later one.
    log.lines.clear();
    found = runAssetChecks();
    // The next case reads the shipped scene and table again, so the root must be the real one by
    // then.
    setAssetRoot(original);
    return found;
  }
  std::string original, mainScene, catalogue;
  fs::path dir;
  LogCapture log;
};

TEST_F(CatalogueCheck, TheShippedTableAndSceneAgree) {
  EXPECT_EQ(problems(), 0) << ::testing::PrintToString(log.lines);
}

TEST_F(CatalogueCheck, DisagreementsFailTheCheck) {
  struct Case {
    const char* what;
    std::function<void(std::string& scene, std::string& table)> change;
    const char* error;
  };
  // Changes the first match. Text that is not found fails the test, so a case cannot quietly run
  // on unchanged assets.
  auto replace = [](std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  const Case cases[] = {
      {"a slot placed by hand in the scene",
       [&](std::string& scene, std::string&) {
         replace(scene, R"("MusicMG": "#musicmanager"}
      ])",
                 R"("MusicMG": "#musicmanager"}
      ], "children": [{"template": "templates/minigames/eaterball.json"}])");
       },
       "hand-placed children"},
      {"a music track the scene's player lacks",
       [&](std::string&, std::string& table) { replace(table, R"("music": 6)", R"("music": 9)"); },
       "music track 9 is not in the music player"},
      {"an icon skin the menu icon lacks",
       [&](std::string&, std::string& table) { replace(table, R"("skin": "phone")", R"("skin": "telephone")"); },
       "icon skin 'telephone'"},
      {"a template that is not a minigame",
       [&](std::string&, std::string& table) {
         replace(table, R"("templates/minigames/eaterball.json")", R"("templates/start/fade.json")");
       },
       "has no minigame controller at its root"},
  };
  for (const Case& c : cases) {
    // Each case starts from the shipped texts, so that its error comes from its own change and not
    // from one made before.
    mainScene = readAsset("scenes/main.json");
    catalogue = readAsset(Catalogue::FILE);
    c.change(mainScene, catalogue);
    // One change may be reported more than once, so the count only has to be above zero; the next
    // check looks for the particular message.
    EXPECT_GT(problems(), 0) << c.what;
    EXPECT_TRUE(log.has(c.error)) << c.what << ": " << ::testing::PrintToString(log.lines);
  }
}

}  // namespace
}  // namespace vb::test
