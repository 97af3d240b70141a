// Velbrooke: the game's executable.
#include <iterator>

#include "engine/app/app.h"
#include "engine/platform/settings_store.h"
#include "game/command_line_flags.h"
#include "game/data_folders.h"
#include "game/model/multilanguage_manager.h"
#include "game/register.h"
#include "game/shell/game.h"

int main(int argc, char** argv) {
  vb::GameFlags flags;
  vb::GameSetup setup;
  setup.title = "Velbrooke";
  setup.flags = vb::gameCommandLineFlags(flags);
  setup.registerComponents = vb::registerGameComponents;
  setup.dataFolders.assign(std::begin(vb::kDataFolders), std::end(vb::kDataFolders));
  // A run straight into a minigame skips the start scene.
  setup.firstScene = [&flags] { return flags.minigame >= 0 ? std::string("main") : std::string(); };
  setup.beforeFirstScene = [&flags](vb::World&, const vb::Options& options) {
    vb::Game::startMinigame = flags.minigame;
    // --lang chooses the language of a fresh data folder; a language already kept stays.
    using vb::Model::MultilanguageManager;
    auto& settings = vb::SettingsStore::global();
    if (!options.lang.empty() && !settings.has(MultilanguageManager::LANG_KEY))
      settings.setInt(MultilanguageManager::LANG_KEY, options.lang == "es"   ? MultilanguageManager::SPA
                                                      : options.lang == "pt" ? MultilanguageManager::POR
                                                                             : MultilanguageManager::ENG);
  };
  return vb::runGame(argc, argv, setup);
}
