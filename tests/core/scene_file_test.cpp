/*
 * Checks that scenes load from JSON text and from files on disk, and what is logged when something
 * in them is wrong. Text is read into root objects, which the world then adopts; the tests with
 * files set a build list and load through the scene manager, which looks under the asset root.
 * Problems arrive as log lines, so tests put in a sink that collects the errors. The broken cases
 * share one rule: a single problem gives a single line, and the objects around it still load.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

// Collects the error lines logged while it lives.
struct ErrorLines {
  ErrorLines() {
    // Lines below the error level are dropped while this sink is in place. The lambda holds this,
    // so the collector has to stay where it was made.
    old = Log::setSink([this](LogLevel l, std::string_view t) {
      if (l == LogLevel::Error) lines.emplace_back(t);
    });
  }
  // Collectors in one scope are destroyed in reverse order, so each puts back the sink that it
  // found.
  ~ErrorLines() { Log::setSink(old); }
  std::vector<std::string> lines;
  Log::Sink old;
};

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  std::vector<Object*> load(const std::string& text) {
    LoadReport report;
    // No file needs to exist under this path; it is the name that error lines give for the source.
    auto roots = readSceneText(world, "scenes/test.json", text, report);
    std::vector<Object*> out;
    // Ownership of each root passes to the world. The pointers keep the order of the file, which
    // lets tests use roots[0] and roots[1], and they last only as long as the objects do.
    for (auto& r : roots) out.push_back(world.adopt(std::move(r), nullptr, world.activeSceneId()));
    return out;
  }
  World world;
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferencesWithComments) {
  // The references take three forms: "#knot" by id, "Hub/Balloon/Knot" by path from a root, and
  // "Other" by the name of a root. The objects they name come later in the text than the Linker,
  // so a reference cannot be resolved at the moment its field is read.
  auto roots = load(R"({
    // comments are allowed
    "objects": [
      { "name": "Hub", "tag": "Hub", "position": [1, 2], "rotation": 90, "scale": 2,
        "components": [ { "type": "Linker", "target": "#knot", "recorder": "Hub/Balloon/Knot",
                          "speed": 3.5, "count": 4, "text": "hi", "tint": "#FF000080",
                          "offset": [1, 2, 3], "flag": true,
                          "list": ["#knot", "Other"] } ],
        "children": [ { "name": "Balloon", "active": false, "children": [
          { "name": "Knot", "id": "knot", "components": [ { "type": "Recorder", "label": "k" } ] } ] } ] },
      { "name": "Other" }
    ]
  })");
  ASSERT_EQ(roots.size(), 2u);
  Object* hub = roots[0];
  EXPECT_EQ(hub->tag(), "Hub");
  // A position of two numbers leaves z at 0, and a scale given as one number goes to all three
  // axes.
  EXPECT_EQ(hub->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(hub->transform().localEulerAngles().z, 90);
  EXPECT_EQ(hub->transform().localScale(), (Vec3{2, 2, 2}));
  auto* link = hub->getComponent<Linker>();
  ASSERT_NE(link, nullptr);
  Object* knot = hub->find("Balloon/Knot");
  ASSERT_NE(knot, nullptr);
  EXPECT_EQ(link->target.get(), knot);
  EXPECT_EQ(link->recorder.get(), knot->getComponent<Recorder>());
  EXPECT_FLOAT_EQ(link->speed, 3.5f);
  EXPECT_EQ(link->count, 4);
  EXPECT_EQ(link->text, "hi");
  // The last two hex digits of the colour are the alpha: 80 in hex is 128 out of 255.
  EXPECT_NEAR(link->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(link->offset, (Vec3{1, 2, 3}));
  EXPECT_TRUE(link->flag);
  ASSERT_EQ(link->list.size(), 2u);
  EXPECT_EQ(link->list[1].get(), roots[1]);
  EXPECT_TRUE(journal().empty()) << "the knot sits under a hidden object: not created yet";
  hub->find("Balloon")->setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"k.create", "k.enable"}));
}

TEST_F(SceneFileTest, BoundEventListsCallMethodsByNameWithTheirConstantAndCopiesRemapThem) {
  // The lamp has no components, so its setActive call has to reach the object itself. The second
  // call for the door also names the component, where the first leaves it to be found by the
  // method.
  auto roots = load(R"({"objects": [
    { "name": "Button", "components": [ { "type": "Linker", "onTouched": [
        { "target": "#door", "method": "say", "arg": "open" },
        { "target": "#door", "component": "Recorder", "method": "ping" },
        { "target": "#lamp", "method": "setActive", "arg": false } ] } ],
      "children": [ { "name": "Lamp", "id": "lamp" } ] },
    { "name": "Door", "id": "door", "components": [ { "type": "Recorder", "label": "door" } ] } ]})");
  ASSERT_EQ(roots.size(), 2u);
  journal().clear();
  int runtime = 0;
  auto* link = roots[0]->getComponent<Linker>();
  // Listeners added from code run in the same invoke as the calls that came from the file.
  link->onTouched.addListener([&] { ++runtime; });
  link->onTouched.invoke();
  EXPECT_EQ(journal(), (std::vector<std::string>{"door.say:open", "door.ping"}));
  EXPECT_FALSE(roots[0]->find("Lamp")->activeSelf());
  EXPECT_EQ(runtime, 1);

  Object* copy = instantiate(*roots[0]);
  // The lamp was already hidden when the copy was made, so the copy's lamp is shown first.
  // Otherwise the last call would have nothing to change and the check would prove nothing.
  copy->find("Lamp")->setActive(true);
  copy->getComponent<Linker>()->onTouched.invoke();
  EXPECT_FALSE(copy->find("Lamp")->activeSelf()) << "the copy's call points at the copy's lamp";
  EXPECT_FALSE(roots[0]->find("Lamp")->activeSelf()) << "the original stays as it was";
}

TEST_F(SceneFileTest, EventListNamingAMissingMethodIsAnError) {
  ErrorLines errors;
  // The button has a Linker and no other component, and calls are counted from 0 in the message.
  load(R"({"objects": [{ "name": "B", "components": [ { "type": "Linker", "onTouched": [
        { "target": "B", "method": "explode" } ] } ] }]})");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("Linker.onTouched: call 0: 'B' has no component with a method 'explode'"),
            std::string::npos)
      << errors.lines[0];
}

struct BrokenCase {
  const char* what;
  const char* objects;   // the "objects" list of a scene
  const char* expected;  // part of the one error line
};

// Takes the world and the load helper from the fixture and runs once for each BrokenCase.
class BrokenSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, EachProblemGivesOneLineNamingFileObjectAndFieldAndTheRestLoads) {
  const BrokenCase& c = GetParam();
  ErrorLines errors;
  // The broken object goes first and a sound one follows, so finding Fine shows that loading went
  // on past the problem. The comma between them is added here, so a case must not end with one.
  auto roots = load(std::string(R"({"objects": [)") + c.objects +
                    R"(, {"name": "Fine", "components": [{"type": "Recorder", "label": "fine"}]}]})");
  // Stops the test when there is no line, since lines[0] is read next. The check on roots guards
  // back() in the same way.
  ASSERT_EQ(errors.lines.size(), 1u) << c.what;
  EXPECT_NE(errors.lines[0].find("scenes/test.json"), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find(c.expected), std::string::npos) << errors.lines[0];
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.back()->name(), "Fine");
  EXPECT_EQ(roots.back()->getComponent<Recorder>()->label, "fine");
}

// A case may hold only one fault, because the test wants exactly one error line. The expected text
// is matched as a part of that line. Where it starts with "/A" it also pins the path of the
// object, and "/A/B" shows that a child is named together with its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"unknown component", R"({"name": "A", "components": [{"type": "Nope"}]})",
                   "/A: unknown component type 'Nope'"},
        BrokenCase{"unknown field", R"({"name": "A", "components": [{"type": "Linker", "sped": 1}]})",
                   "/A: Linker.sped: no such field"},
        BrokenCase{"wrong type", R"({"name": "A", "components": [{"type": "Linker", "count": "four"}]})",
                   "/A: Linker.count: expected a number"},
        BrokenCase{"fraction for an integer", R"({"name": "A", "components": [{"type": "Linker", "count": 1.5}]})",
                   "Linker.count: expected a whole number"},
        BrokenCase{"bad colour", R"({"name": "A", "components": [{"type": "Linker", "tint": "#12"}]})",
                   "Linker.tint: expected a colour"},
        BrokenCase{
            "dangling reference",
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "target": "#gone"}]}]})",
            "/A/B: Linker.target: no object with id 'gone'"},
        BrokenCase{"component on an object without it",
                   R"({"name": "A", "id": "a", "components": [{"type": "Linker", "recorder": "#a"}]})",
                   "Linker.recorder: object 'A' has no Recorder"},
        BrokenCase{"bad vector", R"({"name": "A", "position": [1]})", "/A: position: expected a list of 2 to 3"},
        BrokenCase{"unknown object key", R"({"name": "A", "colour": 1})", "/A: unknown key 'colour'"},
        BrokenCase{"misspelt key of an event call",
                   R"({"name": "A", "id": "a", "components": [{"type": "Recorder"}, {"type": "Linker", "onTouched": [
                       {"target": "#a", "method": "say", "argument": "hi"}]}]})",
                   "Linker.onTouched: call 0: unknown key 'argument'"}));

TEST_F(SceneFileTest, BadJsonGivesOneLineWithTheLineNumber) {
  ErrorLines errors;
  // The third line of the text is the one with the comma after "A". Counting from 1, with two
  // leading spaces, the comma is character 15 and the brace after it is character 16, where
  // another key would have to begin.
  auto roots = load("{\n \"objects\": [\n  {\"name\": \"A\",}\n ]\n}");
  EXPECT_TRUE(roots.empty());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "scenes/test.json: line 3, column 16: not valid JSON");
}

// Scenes and templates on disk, in a folder of the test's own.
class SceneFolderTest : public SceneFileTest {
 protected:
  // This override hides the base set-up, so it is called by hand to empty the journal.
  void SetUp() override {
    SceneFileTest::SetUp();
    // The asset root is a global setting, so the old value is kept for TearDown. Without that,
    // later tests would look for their files in a folder that has been removed.
    previousRoot = assetRoot();
    // The name of the running test is part of the path, so tests of this fixture do not share a
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("vb-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "templates");
    setAssetRoot(folder.string());
  }
  void TearDown() override {
    setAssetRoot(previousRoot);
    std::filesystem::remove_all(folder);
  }
  void write(const std::string& rel, const std::string& text) {
    writeBinaryFile((folder / rel).string(), text.data(), text.size());
  }
  std::filesystem::path folder;
  std::string previousRoot;
};

TEST_F(SceneFolderTest, TemplateInstancesTakeOverridesAndTemplateReferencesCopy) {
  write("templates/balloon.json", R"({"name": "Balloon", "components": [{"type": "Recorder", "label": "tpl"},
                                       {"type": "Linker", "speed": 1}]})");
  // The Linker entry is matched by type with the one from the template, so speed changes from 1 to
  // 9 and no second Linker appears. Recorder is not mentioned and keeps "tpl". The "@" form refers
  // to the template itself and not to an instance in the scene.
  write("scenes/sky.json", R"({"objects": [
      {"template": "templates/balloon.json", "name": "Red", "position": [2, 0],
       "components": [{"type": "Linker", "speed": 9, "target": "@templates/balloon.json"}]}]})");
  SceneManager& scenes = SceneManager::of(world);
  scenes.setBuildList({"scenes/sky.json"});
  // The bare name "sky" is enough to pick scenes/sky.json from the build list.
  ASSERT_TRUE(scenes.loadNow("sky"));
  EXPECT_EQ(scenes.activeSceneName(), "sky");
  Object* red = world.find("Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->getComponents<Linker>().size(), 1u) << "the template's Linker took the new values";
  EXPECT_FLOAT_EQ(red->getComponent<Linker>()->speed, 9);
  EXPECT_EQ(red->getComponent<Recorder>()->label, "tpl");
  Object* tpl = red->getComponent<Linker>()->target.get();
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isTemplate());
  EXPECT_FALSE(tpl->activeInHierarchy()) << "templates never run";
  Object* copy = instantiate(*tpl);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The template is called Balloon as well, yet the search gives the copy, so templates are not
  // found by name in the world.
  EXPECT_EQ(world.find("Balloon"), copy);
}

TEST_F(SceneFolderTest, TemplateCyclesAndDeepNestingAreNamedAndNotFollowed) {
  // Two files that include each other and one that includes itself, so both a longer loop and the
  // shortest one are covered.
  write("templates/a.json", R"({"name": "A", "children": [{"template": "templates/b.json"}]})");
  write("templates/b.json", R"({"name": "B", "children": [{"template": "templates/a.json"}]})");
  write("templates/self.json", R"({"name": "S", "children": [{"template": "templates/self.json"}]})");
  // A chain of templates, each a child of the one before, deeper than objects may nest.
  for (int i = 0; i < kMaxObjectDepth + 5; ++i)
    write("templates/t" + std::to_string(i) + ".json",
          R"({"name": "T", "children": [{"template": "templates/t)" + std::to_string(i + 1) + R"(.json"}]})");
  // The loop stops at kMaxObjectDepth + 4, whose child names this number, so the chain ends in a
  // real file and its depth is the only fault.
  write("templates/t" + std::to_string(kMaxObjectDepth + 5) + ".json", R"({"name": "End"})");
  write("scenes/loops.json", R"({"objects": [{"template": "templates/a.json"}, {"template": "templates/self.json"},
                                             {"template": "templates/t0.json"}, {"name": "Kept"}]})");
  SceneManager& scenes = SceneManager::of(world);
  scenes.setBuildList({"scenes/loops.json"});
  ErrorLines errors;
  // The load still counts as a success: faulty templates are logged and the other objects are
  // kept.
  EXPECT_TRUE(scenes.loadNow("loops"));
  // The lines are joined because this test does not fix how many there are or in which order they
  // come.
  std::string all;
  for (const std::string& line : errors.lines) all += line + "\n";
  EXPECT_NE(all.find("templates include each other: templates/a.json -> templates/b.json -> templates/a.json"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("templates include each other: templates/self.json -> templates/self.json"), std::string::npos)
      << all;
  EXPECT_NE(all.find("would nest objects deeper than " + std::to_string(kMaxObjectDepth) + " levels"),
            std::string::npos)
      << all;
  EXPECT_NE(world.find("Kept"), nullptr) << "the rest of the scene loads";

  // Deep nesting in one file stops at the JSON reader.
  ErrorLines deep;
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 20000; ++i) text += R"({"name": "N", "children": [)";
  // Each level closes its list and then its object, so the text is well-formed JSON and the depth
  // is all that the reader can object to.
  for (int i = 0; i < 20000; ++i) text += "]}";
  EXPECT_TRUE(load(text + "]}").empty());
  ASSERT_EQ(deep.lines.size(), 1u);
  EXPECT_EQ(deep.lines[0], "scenes/test.json: lists and objects nested deeper than 100 levels");
}

TEST_F(SceneFolderTest, LoadReplacesTheSceneAtEndOfFrameAndKeepsPersistentObjects) {
  write("scenes/start.json",
        R"({"objects": [{"name": "Logo", "components": [{"type": "Recorder", "label": "logo"}]}]})");
  write("scenes/main.json", R"({"objects": [{"name": "Hub"}]})");
  SceneManager& scenes = SceneManager::of(world);
  scenes.setBuildList({"scenes/start.json", "scenes/main.json"});
  ASSERT_TRUE(scenes.loadNow("start"));
  Object* keeper = world.createObject("Keeper");
  world.keepAcrossLoads(*keeper);
  // Drops the create and enable lines of Logo, so the comparison below covers only the frame in
  // which the scene changes.
  journal().clear();
  // Build indexes count from 0, so 1 is scenes/main.json.
  ASSERT_TRUE(scenes.loadScene(1));
  EXPECT_NE(world.find("Logo"), nullptr) << "not before the end of the frame";
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(world.find("Logo"), nullptr);
  EXPECT_NE(world.find("Hub"), nullptr);
  EXPECT_NE(world.find("Keeper"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "main");
  EXPECT_EQ(scenes.activeBuildIndex(), 1);
  // The old scene gets a full frame first: Logo starts and updates before the load at the end
  // disables and destroys it.
  EXPECT_EQ(journal(), (std::vector<std::string>{"logo.start", "logo.update", "logo.disable", "logo.destroy"}));

  // Goes back to the first scene, so Logo is expected in the world again after the next frame.
  auto op = scenes.loadSceneAsync("start");
  EXPECT_FALSE(op->isDone);
  world.runFrame(1 / 60.0f);  // routines polling during this frame still see it loading
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(world.find("Logo"), nullptr);
}

TEST_F(SceneFolderTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  write("scenes/main.json", R"({"objects": [{"name": "Hub"}]})");
  SceneManager& scenes = SceneManager::of(world);
  scenes.setBuildList({"scenes/main.json"});
  scenes.loadNow("main");
  ErrorLines errors;
  // The list has one entry, so both the unknown name and index 7 are refused, with one error line
  // each.
  EXPECT_FALSE(scenes.loadScene("nowhere"));
  EXPECT_FALSE(scenes.loadScene(7));
  // Loads take effect at the end of a frame, so one has to pass before Hub can be said to have
  // stayed.
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(world.find("Hub"), nullptr);
}

}  // namespace
}  // namespace vb::test
