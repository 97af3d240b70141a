// Velbrooke: the game's executable.
#include <string_view>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/platform/settings_store.h"
#include "game/model/multilanguage_manager.h"
#include "game/register.h"
#include "game/shell/game.h"

int main(int argc, char** argv) {
  vb::setFlagAvailable("--minigame", true);
  vb::setFlagAvailable("--monkey", true);
  vb::GameSetup setup;
  setup.title = "Velbrooke";
  setup.registerComponents = vb::registerGameComponents;
  // A run straight into a minigame skips the start scene.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--minigame")) setup.firstScene = "main";
  setup.beforeFirstScene = [](vb::World&, const vb::Options& options) {
    vb::Game::startMinigame = options.minigame;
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
