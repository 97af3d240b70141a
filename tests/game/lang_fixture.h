#pragma once
// A world for the language tests: a resource folder of its own, settings in memory,
// a chosen device language, fresh language singletons, and a log catcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device_language.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings_store.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "tests/support/log_capture.h"

namespace vb::test {

using LangLog = LogCapture;

class LangTest : public ::testing::Test {
 protected:
  LangTest() {
    folder = std::filesystem::temp_directory_path() /
             ("vb_lang_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ResourceStore::global().setRoot(folder.string());
    SettingsStore::global().useMemory();
    clearAudioClipCache();
    resetLanguageServices();
  }
  ~LangTest() override {
    resetLanguageServices();
    clearDeviceLanguageOverride();
    SettingsStore::global().useMemory();
    ResourceStore::global().setRoot({});
    clearAudioClipCache();
    std::filesystem::remove_all(folder);
  }

  static void resetLanguageServices() {
    Model::MultilanguageManager::reset();
    Model::MultilanguageStrings::reset();
    Model::MultilanguageSounds::reset();
  }
  // Writes a resource file (name relative to the resource folder, with its extension).
  void write(const std::string& name, const std::string& text) {
    auto path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A short silent mono WAV clip.
  void writeClip(const std::string& name) {
    const int samples = 100;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
      w += static_cast<char>(v & 0xff);
      w += static_cast<char>(v >> 8);
    };
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    w += "data";
    u32(samples * 2);
    w += std::string(samples * 2, '\0');
    write(name, w);
  }
  // Starts the manager as the services root does, for a device language.
  Model::MultilanguageManager& launch(SystemLanguage device) {
    setDeviceLanguageOverride(device);
    Model::MultilanguageManager::reset();
    Model::MultilanguageManager::Init();
    return *Model::MultilanguageManager::instance;
  }
  // A new process on the same settings: the old manager's object goes away.
  void relaunch() {
    if (auto* m = Model::MultilanguageManager::instance) m->object().destroy();
    world.flushDestroys();
    resetLanguageServices();
  }

  std::filesystem::path folder;
  World world;
};

}  // namespace vb::test
