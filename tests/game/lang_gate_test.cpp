// The parental gate: the question in words, the keypad, attempts, colours and
// hidden codes.
#include <set>

#include "engine/ui/text.h"
#include "game/helpers/tools.h"
#include "game/model/parental_control.h"
#include "tests/game/lang_fixture.h"

namespace vb::test {
namespace {

using Model::ParentalControl;
using Model::SecretAction;

// Tests a parental gate built in code, with three word labels and callbacks that count unlocks and
// closes. The constructor launches the language services before it creates the gate, then hides
// the panel so that tests start closed. A typical test calls openWith407() for a known question,
// presses digits and reads back the gate's public state and the label colours. The counters and
// the gate last for the whole test, so a test that opens the gate several times has to reset the
// counters or expect totals.
class LangGateTest : public LangTest {
 protected:
  LangGateTest() {
    write("Game/multilanguage-text.xml", "<languages><language/><language/></languages>");
    // A word's position in the "numbers" list is the digit it stands for: position 4 gives "four"
    // in the first language and "cuatro" in the second.
    write("Game/multilanguage-strings.json", R"({"laguages": [
      {"stringsGroups": [{"nameID": "numbers", "strings":
        ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]}]},
      {"stringsGroups": [{"nameID": "numbers", "strings":
        ["cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"]}]}]})");
    launch(SystemLanguage::English);
    Model::MultilanguageStrings::Init();

    Object* panel = world.createObject("gate");
    for (int i = 0; i < 3; ++i) {
      Object* word = world.createObject("word" + std::to_string(i), panel);
      words.push_back(word->addComponent<UIText>());
    }
    gate = panel->addComponent<ParentalControl>();
    for (auto* w : words) gate->modalLockPassTexts.emplace_back(w);
    panel->setActive(false);
    gate->addCompleteCallback([this] { ++unlocked; });
    gate->addCloseCallback([this] { ++closed; });
  }

  // Opens the gate and fixes the question to 4, 0, 7.
  void openWith407() {
    // Opening comes first because it draws its own question and resets the attempts. The fixed
    // digits then replace the draw, and the labels are rewritten to match. Only the first three
    // entries, 4, 0 and 7, are asked.
    gate->openUnlockPanel();
    gate->passBlockPanel = {4, 0, 7, 1, 2, 3, 5, 6, 8};
    gate->updateQuestionBlockModal(gate->passBlockPanel);
  }
  // Gives one letter per label: Y for a digit already answered, W for one still open. A '?' marks
  // a colour that is neither, so a wrong tint shows up in the failed comparison.
  std::string colours() const {
    std::string out;
    for (auto* w : words)
      out += w->color == Tools::hexToColor("#FFD83A") ? 'Y' : w->color == Color::white() ? 'W' : '?';
    return out;
  }

  std::vector<UIText*> words;
  ParentalControl* gate = nullptr;
  int unlocked = 0, closed = 0;
};

TEST_F(LangGateTest, TheQuestionIsWrittenInWordsOfTheCurrentLanguage) {
  openWith407();
  EXPECT_TRUE(gate->object().activeSelf());
  // The first two words carry a comma and the last does not, so the labels read as one list.
  EXPECT_EQ(words[0]->text, "four,");
  EXPECT_EQ(words[1]->text, "zero,");
  EXPECT_EQ(words[2]->text, "seven");
  Model::MultilanguageManager::instance->changeLanguage(1);
  gate->updateQuestionBlockModal(gate->passBlockPanel);
  EXPECT_EQ(words[0]->text, "cuatro,");
}

TEST_F(LangGateTest, KeySequencesUnlockCloseOrKeepTheGateOpen) {
  const std::array<int, 7> code = {3, 3, 2, 2, 1, 1, 9};  // keys 2 2 1 1 0 0 8, plus 1
  // Every wrong key costs one of three attempts, turns the labels white and restarts the answer.
  // With 4 7 0 7 the first key is right, then three misses take the attempts from 3 to 0 and the
  // gate closes. While the keys still match the start of a hidden code, the count may go below
  // zero with the gate open: 2 2 1 1 is four misses, so 3 - 4 = -1. A fifth key that leaves the
  // code gives -2 and closes it.
  struct Case {
    const char* what;
    std::vector<int> keys;
    int unlocked, closed, attempts;
    bool open;
    const char* colours;
    int secretRuns;
  } cases[] = {
      {"right answer", {4, 0, 7}, 1, 0, 3, false, "YYY", 0},
      {"two right so far", {4, 0}, 0, 0, 3, true, "YYW", 0},
      {"wrong second digit resets", {4, 7}, 0, 0, 2, true, "WWW", 0},
      {"a miss then the rest of the answer fails", {4, 7, 0, 7}, 0, 1, 0, false, "WWW", 0},
      {"after a miss, the whole answer", {4, 7, 4, 0, 7}, 1, 0, 2, false, "YYY", 0},
      {"three misses give up", {1, 2, 3}, 0, 1, 0, false, "WWW", 0},
      {"start of a hidden code keeps the gate open", {2, 2, 1, 1}, 0, 0, -1, true, "WWW", 0},
      {"the whole hidden code runs it, then the misses close", {2, 2, 1, 1, 0, 0, 8}, 0, 1, -4, false, "WWW", 1},
      {"leaving the code lets the misses close it", {2, 2, 1, 1, 5}, 0, 1, -2, false, "WWW", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unlocked = closed = 0;
    int secretRuns = 0;
    // The action of the previous case holds a reference to that case's secretRuns, which no longer
    // exists. It has to be removed before any key is pressed.
    gate->secretActions.clear();
    gate->addSecretAction(SecretAction{code, [&] { ++secretRuns; }});
    openWith407();
    for (int k : c.keys) gate->pressKeyUnlockPanel(k);
    EXPECT_EQ(unlocked, c.unlocked);
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(gate->blockPanelAttemps, c.attempts);
    EXPECT_EQ(gate->object().activeSelf(), c.open);
    EXPECT_EQ(colours(), c.colours);
    EXPECT_EQ(secretRuns, c.secretRuns);
    // The gate records every key, right or wrong, and a miss does not shorten the record. Each is
    // stored plus 1, so key 4 is kept as 5.
    EXPECT_EQ(gate->pass.size(), c.keys.size());
    EXPECT_EQ(gate->pass.front(), c.keys.front() + 1);
  }
}

TEST_F(LangGateTest, AnAnsweredGateTakesNoMoreKeysUntilItOpensAgain) {
  openWith407();
  for (int k : {4, 0, 7}) gate->pressKeyUnlockPanel(k);
  ASSERT_EQ(unlocked, 1);
  // Pressing all ten digits includes those of the answer, so a gate that still listened would add
  // to pass or change the colours.
  for (int k = 0; k <= 9; ++k) gate->pressKeyUnlockPanel(k);  // 1 is the panel's fourth digit
  EXPECT_EQ(unlocked, 1) << "the guarded action runs once";
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(gate->pass.size(), 3u);
  EXPECT_EQ(colours(), "YYY");

  openWith407();
  for (int k : {4, 0, 7}) gate->pressKeyUnlockPanel(k);
  EXPECT_EQ(unlocked, 2) << "a new opening asks again";
}

TEST_F(LangGateTest, EachOpeningDrawsANewQuestionWithoutNine) {
  std::set<std::vector<int>> questions;
  std::set<int> asked;
  for (int i = 0; i < 300; ++i) {
    gate->openUnlockPanel();
    EXPECT_EQ(gate->blockPanelAttemps, 3);
    EXPECT_EQ(gate->indexNumberPass, 0);
    EXPECT_TRUE(gate->pass.empty());
    EXPECT_TRUE(gate->waitToSecretKey);
    // The question is the first three entries of the panel; the rest are not asked.
    std::vector<int> q(gate->passBlockPanel.begin(), gate->passBlockPanel.begin() + 3);
    questions.insert(q);
    asked.insert(q.begin(), q.end());
    // Leaves a used attempt and a recorded key behind, so the checks at the top of the next round
    // prove that opening resets them.
    gate->pressKeyUnlockPanel(9);  // never right: spends an attempt
  }
  EXPECT_EQ(asked.count(9), 0u);
  // Nine different digits with 9 excluded means that each of 0 to 8 was asked at least once.
  EXPECT_EQ(asked.size(), 9u);
  // Random questions may repeat, so the bound is well below the 300 openings.
  EXPECT_GT(questions.size(), 100u);
}

TEST_F(LangGateTest, CloseRunsTheCloseCallbackAndCallbacksAreOptional) {
  openWith407();
  gate->closeUnlockPanel();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(gate->object().activeSelf());  // the caller hides it

  // With no callback left to hide the panel, the gate has to hide itself, both after three misses
  // and after a right answer.
  gate->onUnlockControlCallback.clear();
  gate->onCloseControlCallback.clear();
  openWith407();
  for (int k : {1, 2, 3}) gate->pressKeyUnlockPanel(k);
  EXPECT_FALSE(gate->object().activeSelf());
  openWith407();
  for (int k : {4, 0, 7}) gate->pressKeyUnlockPanel(k);
  EXPECT_FALSE(gate->object().activeSelf());
}

}  // namespace
}  // namespace vb::test

#include "engine/app/engine_setup.h"
#include "engine/core/files.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "game/register.h"

namespace vb::test {
namespace {

// The game's gate panel: its keypad buttons and close button drive its own gate.
TEST_F(LangGateTest, TheGatePanelTemplateWiresItsKeypad) {
  // Reads the game's own resources. Both registrations come before the load, so that the
  // components named in the template can be created.
  ResourceStore::global().setRoot(assetPath("resources"));
  registerEngineComponents();
  registerGameComponents();
  LangLog log;
  Object* source = TemplateStore::of(world).load("templates/model/parental_gate.json");
  // The streamed front() is evaluated only when the check fails, and then there is at least one
  // line to print.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_NE(source, nullptr);
  Object* panel = instantiate(*source);
  auto* copy = panel->getComponent<ParentalControl>();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->modalLockPassTexts.size(), 3u);
  copy->openUnlockPanel();
  world.runFrame(1 / 60.0f);
  int q = copy->passBlockPanel[0];
  // The question is random, so the button is looked up by its first digit: for 4 it clicks "Key4"
  // and expects pass to hold 5. Reading the result from the copy shows that its buttons drive the
  // copy's gate and not the source's.
  panel->find("Key" + std::to_string(q))->getComponent<UIButton>()->click();
  EXPECT_EQ(copy->pass, std::vector<int>{q + 1});
  EXPECT_EQ(copy->modalLockPassTexts[0]->color, Tools::hexToColor("#FFD83A"));
  EXPECT_NE(copy->modalLockPassTexts[1]->text, "");
  panel->find("CloseButton")->getComponent<UIButton>()->click();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace vb::test
