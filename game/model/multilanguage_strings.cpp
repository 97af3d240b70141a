/*
 * Loads a JSON table of string groups once and answers lookups by group name and position. The
 * constructor takes the game copy if it exists, else the model copy, and records the group names
 * of the language current at that moment. getText reads the manager's language again at each call,
 * so a language change needs no reload. It finds the group's position in the recorded names, so a
 * group must keep the same position in every language.
 */
#include "game/model/multilanguage_strings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/model/multilanguage_manager.h"

namespace vb::Model {

MultilanguageStrings* MultilanguageStrings::instance = nullptr;
std::unique_ptr<MultilanguageStrings> MultilanguageStrings::owned_;

namespace {
// Without a manager, language 0 is used.
int currentLanguage() { return MultilanguageManager::instance ? MultilanguageManager::instance->LANG : 0; }
}  // namespace

void MultilanguageStrings::Init() {
  if (instance) return;
  owned_ = std::make_unique<MultilanguageStrings>();
  instance = owned_.get();
}

void MultilanguageStrings::reset() {
  // Cleared before the object is freed, so instance does not point at a deleted table.
  instance = nullptr;
  owned_.reset();
}

MultilanguageStrings::MultilanguageStrings() {
  auto& store = ResourceStore::global();
  std::string name = store.exists(GAME_PATH) ? GAME_PATH : MODEL_PATH;
  auto text = store.text(name);
  // This and the failures below leave hashNames empty, so the instance still exists but every
  // getText ends in a warning and an empty string.
  if (!text) {
    Log::error(std::string("MultilanguageStrings: no table '") + GAME_PATH + "' or '" + MODEL_PATH + "'");
    return;
  }
  dataText = *text;
  std::string error;
  if (!readJsonTable(dataText, json, error)) {
    Log::error("MultilanguageStrings: '" + name + "' is not a valid table: " + error);
    return;
  }
  int lang = currentLanguage();
  if (lang < 0 || lang >= static_cast<int>(json.laguages.size())) {
    Log::error("MultilanguageStrings: '" + name + "' has no language " + std::to_string(lang));
    return;
  }
  textData = json.laguages[static_cast<size_t>(lang)];
  for (const auto& g : textData.stringsGroups) hashNames.push_back(g.nameID);
}

int MultilanguageStrings::getGroupID(const std::string& name) const {
  for (size_t i = 0; i < hashNames.size(); ++i)
    if (hashNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string MultilanguageStrings::getText(const std::string& name, int index) {
  int lang = currentLanguage();
  if (lang < 0 || lang >= static_cast<int>(json.laguages.size())) {
    Log::warning("MultilanguageStrings: no language " + std::to_string(lang) + " for '" + name + "'");
    return {};
  }
  textData = json.laguages[static_cast<size_t>(lang)];
  int group = getGroupID(name);
  // The upper bound matters because the position comes from the construction language, and the
  // current one may have fewer groups.
  if (group < 0 || group >= static_cast<int>(textData.stringsGroups.size())) {
    Log::warning("MultilanguageStrings: no group '" + name + "' in language " + std::to_string(lang));
    return {};
  }
  const auto& strings = textData.stringsGroups[static_cast<size_t>(group)].strings;
  if (index < 0 || index >= static_cast<int>(strings.size())) {
    Log::warning("MultilanguageStrings: group '" + name + "' has no position " + std::to_string(index));
    return {};
  }
  return strings[static_cast<size_t>(index)];
}

}  // namespace vb::Model
