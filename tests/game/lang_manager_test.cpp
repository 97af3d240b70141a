// The language choice, the text table and the texts that follow the language.
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "game/model/multilanguage_text.h"
#include "tests/game/lang_fixture.h"

namespace vb::test {
namespace {

using Model::MultilanguageManager;
using Model::MultilanguageText;

// Languages are numbered by their order here: 0, 1, 2. In a raw string, \n is a backslash followed
// by an n, not a line break, and the line-break test relies on that.
const char* kTable = R"(<?xml version="1.0"?>
<languages>
  <language name="en"><hello>Hello</hello><two>one\ntwo</two></language>
  <language name="es"><hello>Hola</hello><two>uno\ndos</two></language>
  <language name="pt"><hello>Olá</hello><two>um\ndois</two></language>
</languages>)";

// Checks how a language is chosen and stored, and how labels follow it. Each test launches a
// manager over a table in the test's folder, often after preparing the settings store or the
// device language, because both are read at launch. Labels made with addText() show their text and
// join the manager's list in the next frame; after that changeLanguage() updates them directly.
// relaunch() stands between two launches and keeps the stored settings.
class LangManagerTest : public LangTest {
 protected:
  LangManagerTest() { write("Game/multilanguage-text.xml", kTable); }

  MultilanguageText* addText(const std::string& id, bool ui = true) {
    Object* o = world.createObject("label-" + id);
    if (ui)
      o->addComponent<UIText>();
    else
      o->addComponent<TextRenderer>();
    // The identifier is set after the component is added, so the text can be looked up only later.
    // Callers run a frame before they check a label.
    auto* mt = o->addComponent<MultilanguageText>();
    mt->nameID = id;
    return mt;
  }
  // Expects an object from addText(), which carries exactly one of the two text components; the
  // second lookup is used without a null check.
  std::string shown(MultilanguageText* mt) {
    if (auto* ui = mt->object().getComponent<UIText>()) return ui->text;
    return mt->object().getComponent<TextRenderer>()->text;
  }
};

TEST_F(LangManagerTest, FirstLaunchFollowsTheDeviceAndTheChoiceIsKept) {
  // Only a Spanish device gives 1 here. Portuguese gives 0 although the table has a third
  // language.
  struct Case {
    SystemLanguage device;
    int expected;
  } cases[] = {{SystemLanguage::Spanish, 1},
               {SystemLanguage::English, 0},
               {SystemLanguage::Portuguese, 0},
               {SystemLanguage::French, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.device));
    // Makes every case a first launch. Otherwise the choice stored by the previous case would win
    // over the device.
    SettingsStore::global().deleteAll();
    EXPECT_EQ(launch(c.device).language(), c.expected);
    // The language taken from the device is stored at launch, without any call to
    // changeLanguage().
    EXPECT_EQ(SettingsStore::global().getInt("LENGUAGE", -1), c.expected);
    relaunch();
  }

  // Spanish on first launch, English device later: still Spanish.
  SettingsStore::global().deleteAll();
  launch(SystemLanguage::Spanish);
  relaunch();
  auto& again = launch(SystemLanguage::English);
  EXPECT_EQ(again.language(), MultilanguageManager::SPA);
  EXPECT_EQ(*again.getText("hello"), "Hola");
}

TEST_F(LangManagerTest, ATableOfLangsCanSelectPortuguese) {
  // The device language has to be set before Init, which picks the language at once.
  setDeviceLanguageOverride(SystemLanguage::Portuguese);
  MultilanguageManager::Init(std::vector<int>{10, 34, 28});
  EXPECT_EQ(MultilanguageManager::instance->language(), MultilanguageManager::POR);
  EXPECT_EQ(*MultilanguageManager::instance->getText("hello"), "Olá");
}

TEST_F(LangManagerTest, InitRunsOnceAndMakesOnePersistentObject) {
  launch(SystemLanguage::English);
  auto* first = MultilanguageManager::instance;
  MultilanguageManager::Init();
  EXPECT_EQ(MultilanguageManager::instance, first);
  EXPECT_EQ(first->object().name(), "[MultilanguageText]");
  ASSERT_EQ(first->data.size(), 3u);

  // A manager that a scene brings along removes itself.
  Object* dup = world.createObject("scene manager");
  dup->addComponent<MultilanguageManager>();
  // The duplicate asks for its own removal, and the object disappears only when pending destroys
  // are carried out.
  world.flushDestroys();
  EXPECT_EQ(world.find("scene manager"), nullptr);
  EXPECT_EQ(MultilanguageManager::instance, first);
}

TEST_F(LangManagerTest, StoredLanguageOutOfTheTableFallsBackToZero) {
  LangLog log;
  // The table holds languages 0 to 2, so 7 is out of range. The device is Spanish, which would
  // give 1, so a result of 0 shows that the fallback ignores the device. The stored value is
  // corrected as well.
  SettingsStore::global().setInt("LENGUAGE", 7);
  auto& m = launch(SystemLanguage::Spanish);
  EXPECT_EQ(m.language(), 0);
  EXPECT_EQ(SettingsStore::global().getInt("LENGUAGE", -1), 0);
  EXPECT_EQ(*m.getText("hello"), "Hello");
  EXPECT_TRUE(log.has("language 7"));
}

TEST_F(LangManagerTest, LineBreaksAreShownButGetTextKeepsTheSequence) {
  auto& m = launch(SystemLanguage::English);
  auto* ui = addText("two");
  auto* world3d = addText("two", false);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(shown(ui), "one\ntwo");
  EXPECT_EQ(shown(world3d), "one\ntwo");
  // The conversion to a real line break happens when a label is shown. Code that calls getText()
  // directly gets the two characters backslash and n.
  EXPECT_EQ(*m.getText("two"), "one\\ntwo");
}

TEST_F(LangManagerTest, ChangeLanguageReshowsEveryTextAndStoresIt) {
  auto& m = launch(SystemLanguage::English);
  auto* a = addText("hello");
  auto* b = addText("two", false);
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(shown(a), "Hello");
  EXPECT_EQ(m.multilanguageTexts.size(), 2u);

  // No frame runs between the change and the checks, so the labels must be rewritten inside the
  // call.
  m.changeLanguage(MultilanguageManager::SPA);
  EXPECT_EQ(shown(a), "Hola");
  EXPECT_EQ(shown(b), "uno\ndos");
  EXPECT_EQ(SettingsStore::global().getInt("LENGUAGE", -1), 1);

  LangLog log;
  // An index outside 0 to 2 does not keep the current Spanish: it selects 0, reshows the labels
  // and stores 0.
  m.changeLanguage(5);
  EXPECT_EQ(m.language(), 0);
  EXPECT_EQ(shown(a), "Hello");
  EXPECT_EQ(SettingsStore::global().getInt("LENGUAGE", -1), 0);
  EXPECT_TRUE(log.has("language 5"));

  // A destroyed text leaves the list and is not touched again.
  a->object().destroy();
  world.flushDestroys();
  EXPECT_EQ(m.multilanguageTexts.size(), 1u);
  m.changeLanguage(MultilanguageManager::POR);
  EXPECT_EQ(shown(b), "um\ndois");
}

TEST_F(LangManagerTest, UnknownIdentifierIsNeitherShownNorRegistered) {
  LangLog log;
  auto& m = launch(SystemLanguage::English);
  auto* mt = addText("nowhere");
  // Placed before the first frame, when the lookup happens, to show that a failed lookup leaves
  // the text alone.
  mt->object().getComponent<UIText>()->text = "as placed";
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(shown(mt), "as placed");
  EXPECT_TRUE(m.multilanguageTexts.empty());
  EXPECT_FALSE(m.getText("nowhere").has_value());
  EXPECT_TRUE(log.has("nowhere"));
}

TEST_F(LangManagerTest, GameTableWinsOverModelAndModelIsTheFallback) {
  // The two tables are not merged. While the Game table exists, "only" is not found even though
  // the Model table has it.
  write("Model/multilanguage-text.xml",
        "<languages><language><hello>shared</hello><only>model</only></language></languages>");
  auto& m = launch(SystemLanguage::English);
  EXPECT_EQ(*m.getText("hello"), "Hello");
  EXPECT_FALSE(m.getText("only").has_value());

  relaunch();
  std::filesystem::remove(folder / "Game/multilanguage-text.xml");
  auto& fallback = launch(SystemLanguage::English);
  EXPECT_EQ(*fallback.getText("only"), "model");
}

TEST_F(LangManagerTest, BrokenTablesLogAndLeaveNoData) {
  // In order: no file, a <language> element left open, a wrong root element, and an identifier
  // used twice in one language. Each must be logged with its own message.
  struct Case {
    const char* text;  // nullptr: no table at all
    const char* logged;
  } cases[] = {{nullptr, "no text table"},
               {"<languages><language><a>x</a></languages>", "not valid XML"},
               {"<texts><language><a>x</a></language></texts>", "no <languages>"},
               {"<languages><language><a>x</a><a>y</a></language></languages>", "repeats 'a'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Clears the fixture's table or that of the previous case, so the case without text really has
    // no file.
    std::filesystem::remove(folder / "Game/multilanguage-text.xml");
    if (c.text) write("Game/multilanguage-text.xml", c.text);
    LangLog log;
    auto& m = launch(SystemLanguage::English);
    EXPECT_TRUE(log.has(c.logged));
    EXPECT_FALSE(m.getText("b").has_value());
    relaunch();
  }
}

}  // namespace
}  // namespace vb::test
