/*
 * Loads the voice clips of every group and language once, at construction, and afterwards serves
 * them from memory. The clips sit in a table indexed by group, language and position, with group
 * names resolved through a parallel list of keys. The language is read from the manager at each
 * request, so a language change needs no reload here.
 */
#include "game/model/multilanguage_sounds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/model/multilanguage_manager.h"

namespace vb::Model {

MultilanguageSounds* MultilanguageSounds::instance = nullptr;
std::unique_ptr<MultilanguageSounds> MultilanguageSounds::owned_;

void MultilanguageSounds::Init() {
  // The instance is set even when its table fails to load, so a failed load is not tried again
  // until reset.
  if (instance) return;
  owned_ = std::make_unique<MultilanguageSounds>();
  instance = owned_.get();
}

void MultilanguageSounds::reset() {
  instance = nullptr;
  owned_.reset();
}

MultilanguageSounds::MultilanguageSounds() {
  auto& store = ResourceStore::global();
  std::string name = GAME_PATH;
  // The prefix must come from the same place as the table, because the clip paths are built from
  // it.
  sourcePath = "Game/";
  if (!store.exists(name)) {
    name = MODEL_PATH;
    sourcePath = "Model/";
  }
  auto text = store.text(name);
  if (!text) {
    Log::error(std::string("MultilanguageSounds: no table '") + GAME_PATH + "' or '" + MODEL_PATH + "'");
    return;
  }
  dataText = *text;
  std::string error;
  if (!readJsonTable(dataText, json, error)) {
    Log::error("MultilanguageSounds: '" + name + "' is not a valid table: " + error);
    return;
  }
  size_t widest = 0;
  for (const auto& g : json.groupSounds) {
    hashKeys.push_back(g.nameID);
    widest = std::max(widest, g.paths.size());
  }
  // Every group gets as many positions as the longest one, filled with null clips. Groups of 2 and
  // 5 paths both get 5.
  sounds.assign(json.groupSounds.size(),
                std::vector<std::vector<AudioClipRef>>(languages.size(), std::vector<AudioClipRef>(widest)));
  for (size_t g = 0; g < json.groupSounds.size(); ++g) {
    const auto& paths = json.groupSounds[g].paths;
    for (size_t j = 0; j < languages.size(); ++j) {
      for (size_t k = 0; k < paths.size(); ++k) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t bar; (bar = paths[k].find('|', from)) != std::string::npos; from = bar + 1)
          parts.push_back(paths[k].substr(from, bar - from));
        parts.push_back(paths[k].substr(from));
        // With "a|b", language 0 takes "a", language 1 takes "b" and a third would get nothing. A
        // name without a bar serves all languages, each from its own folder.
        std::string clip = parts.size() > 1 ? (j < parts.size() ? parts[j] : std::string{}) : parts[0];
        if (clip.empty()) continue;
        std::string resource = sourcePath + PATH + languages[j] + "/" + clip;
        std::string error;
        // A clip that fails to load stays null and costs only a warning; the rest still load.
        sounds[g][j][k] = loadResourceClip(resource, &error);
        if (!sounds[g][j][k]) Log::warning("MultilanguageSounds: " + error);
      }
    }
  }
}

int MultilanguageSounds::getGroupID(const std::string& name) const {
  for (size_t i = 0; i < hashKeys.size(); ++i)
    if (hashKeys[i] == name) return static_cast<int>(i);
  return -1;
}

AudioClipRef MultilanguageSounds::getSound(const std::string& name, int index) const {
  int lang = MultilanguageManager::instance ? MultilanguageManager::instance->LANG : 0;
  int group = getGroupID(name);
  if (group < 0) {
    Log::warning("MultilanguageSounds: no group '" + name + "'");
    return nullptr;
  }
  const auto& byLanguage = sounds[static_cast<size_t>(group)];
  if (lang < 0 || lang >= static_cast<int>(byLanguage.size())) {
    Log::warning("MultilanguageSounds: no clips for language " + std::to_string(lang) + " ('" + name + "')");
    return nullptr;
  }
  const auto& clips = byLanguage[static_cast<size_t>(lang)];
  // The size is that of the longest group. In a group of 2 paths beside one of 5, index 3 passes
  // this test and returns null without a warning.
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    Log::warning("MultilanguageSounds: group '" + name + "' has no position " + std::to_string(index));
    return nullptr;
  }
  return clips[static_cast<size_t>(index)];
}

void MultilanguageSounds::print() const { Log::info(dataText); }

}  // namespace vb::Model
