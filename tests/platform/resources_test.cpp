/*
 * Checks how resource names without extensions are turned into files below a root folder. The
 * fixture fills a temporary folder with Game and Model trees that overlap on purpose, then points
 * a ResourceStore at it. A name found through the override folders can be handed on to text, bytes
 * or clipPath. Later tests cover names that try to leave the root and the process-wide store that
 * follows the asset folder.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace fs = std::filesystem;
namespace {

// Binary mode keeps the bytes as given, which matters for the image and sound contents.
void put(const TempFolder& dir, const std::string& name, const std::string& text) {
  fs::path p = fs::path(dir.path()) / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    put(dir, "Game/multilanguage-text.xml", "<languages game/>");
    put(dir, "Model/multilanguage-text.xml", "<languages model/>");
    put(dir, "Model/multilanguage-strings.json", "{\"model\": 1}");
    put(dir, "Model/both.json", "json");
    put(dir, "Model/both.xml", "xml");
    put(dir, "Model/notes.txt", "plain");
    put(dir, "Game/MultilangSounds/SPA/hola.wav", "RIFF");
    put(dir, "Model/MultilangSounds/SPA/hola.ogg", "OggS");
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop after four characters.
    put(dir, "Model/icon.png", std::string("\x89PNG\0\1", 6));
    fs::create_directories(fs::path(dir.path()) / "Game/folder");
    store.setRoot(dir.path());
  }
  TempFolder dir;
  ResourceStore store;
};

TEST_F(ResourcesTest, OverrideFoldersAreSearchedInOrder) {
  // A folder works with or without its closing slash.
  store.overrides = {"Game/", "Model"};
  // The result keeps the folder but no extension, which is the form the other calls accept.
  EXPECT_EQ(store.find("multilanguage-text"), "Game/multilanguage-text");
  EXPECT_EQ(store.find("multilanguage-strings"), "Model/multilanguage-strings");
  // Game holds a .wav and Model an .ogg of this name. The folder order decides before any
  // extension is considered.
  EXPECT_EQ(store.find("MultilangSounds/SPA/hola"), "Game/MultilangSounds/SPA/hola");
  EXPECT_EQ(store.find("missing"), "");
  EXPECT_EQ(*store.text(store.find("multilanguage-text")), "<languages game/>");

  store.overrides = {"Model/", "Game/"};
  EXPECT_EQ(store.find("multilanguage-text"), "Model/multilanguage-text");

  // Here the caller gives whole names in order of preference. Game has no such file, so the second
  // name is returned.
  EXPECT_EQ(store.findFirst({"Game/multilanguage-strings", "Model/multilanguage-strings"}),
            "Model/multilanguage-strings");
  EXPECT_EQ(store.findFirst({"Game/nothing", "Model/nothing"}), "");
}

TEST_F(ResourcesTest, NamesResolveByKindAndExtensionOrder) {
  struct Case {
    const char* name;
    bool exists;
    const char* text;  // nullptr: no text
  };
  // The sound case exists but has no text, so exists and text can disagree. A missing name or a
  // folder fails both.
  const Case cases[] = {
      {"Model/multilanguage-strings", true, "{\"model\": 1}"},
      {"Model/both", true, "xml"},  // .xml before .json
      {"Model/notes", true, "plain"},
      {"Model/notes.txt", true, "plain"},  // a name with its extension works too
      {"Model/MultilangSounds/SPA/hola", true, nullptr},
      {"Game/folder", false, nullptr},  // folders are not resources
      {"Game", false, nullptr},
      {"Model/missing", false, nullptr},
      {"model/notes", false, nullptr},  // names are case sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.exists(c.name), c.exists);
    auto text = store.text(c.name);
    EXPECT_EQ(text.has_value(), c.text != nullptr);
    if (text && c.text) {
      EXPECT_EQ(*text, c.text);
    }
  }
}

TEST_F(ResourcesTest, ClipsGiveTheirPathAndBytesReadAnyFile) {
  // Unlike find, this gives a full path with the extension that was found on disk.
  EXPECT_EQ(store.clipPath("Model/MultilangSounds/SPA/hola"), dir / "Model/MultilangSounds/SPA/hola.ogg");
  EXPECT_EQ(store.clipPath("Game/MultilangSounds/SPA/hola"), dir / "Game/MultilangSounds/SPA/hola.wav");
  // The file exists but is no sound, so there is no clip path for it.
  EXPECT_EQ(store.clipPath("Model/notes"), "");

  auto png = store.bytes("Model/icon");
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->size(), 6u);
  // The bytes are unsigned; as a signed char this one would read as -119 and not equal 0x89.
  EXPECT_EQ((*png)[0], 0x89);
  auto clip = store.bytes("Game/MultilangSounds/SPA/hola.wav");
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(std::string(clip->begin(), clip->end()), "RIFF");
  EXPECT_FALSE(store.bytes("Model/nothing").has_value());
}

TEST_F(ResourcesTest, NamesThatLeaveTheStoreAreRefusedWithALogLine) {
  // The file lies in the folder above the new root, so ../secret names something real and is
  // refused for leaving the store, not for being missing.
  put(dir, "secret.txt", "outside");
  store.setRoot(dir / "Model");
  for (const char* bad : {"../secret", "../secret.txt", "/etc/hostname", ""}) {
    SCOPED_TRACE(bad);
    LevelLogCapture errors;
    EXPECT_FALSE(store.text(bad).has_value());
    EXPECT_FALSE(store.bytes(bad).has_value());
    // One error from text and one from bytes, for each name.
    EXPECT_EQ(errors.lines().size(), 2u) << errors.text();
  }
}

TEST(Resources, TheProcessStoreLivesUnderTheAssetFolder) {
  // The asset root is shared by the whole process, so it is saved here and put back at the end.
  std::string saved = assetRoot();
  TempFolder dir;
  put(dir, "resources/Model/multilanguage-text.xml", "<languages/>");
  setAssetRoot(dir.path());
  // Nobody calls setRoot on the global store; its root follows from the asset folder.
  EXPECT_EQ(ResourceStore::global().root(), dir / "resources");
  EXPECT_TRUE(ResourceStore::global().exists("Model/multilanguage-text"));
  setAssetRoot(saved);
}

}  // namespace
}  // namespace vb::test
