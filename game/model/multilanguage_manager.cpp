/*
 * Chooses the current language, loads the XML text table and keeps the registered on-screen texts
 * in step with the language. Init picks the language first and loads the table second, because the
 * choice can be checked only against a loaded table. Texts register themselves to be shown, and
 * changeLanguage stores the new index before it refreshes them all. Lookups read the map of the
 * current language only, with no fallback to another one.
 */
#include "game/model/multilanguage_manager.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/device_language.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/multilanguage_text.h"

namespace vb::Model {

// The position is the language index: English is 0 and Spanish is 1. A device in another language
// gets index 0.
const std::vector<int> MultilanguageManager::DEFAULT_LANGS = {static_cast<int>(SystemLanguage::English),
                                                              static_cast<int>(SystemLanguage::Spanish)};
MultilanguageManager* MultilanguageManager::instance = nullptr;
bool MultilanguageManager::initFlag = false;

VB_REFLECT(MultilanguageManager) {
  r.field("langs", &MultilanguageManager::langs).field("LANG", &MultilanguageManager::LANG);
}

void MultilanguageManager::Init(std::optional<std::vector<int>> table) {
  if (initFlag) return;
  // Set before the component is made, because its onCreate calls Init again and that inner call
  // must return at once.
  initFlag = true;
  if (instance) return;
  Object* o = World::current().createObject("[MultilanguageText]");
  auto* manager = o->addComponent<MultilanguageManager>();
  instance = manager;
  manager->langs = table ? *table : DEFAULT_LANGS;
  manager->loadLenguagePreference();
  manager->loadData();
}

void MultilanguageManager::reset() {
  instance = nullptr;
  initFlag = false;
}

void MultilanguageManager::onCreate() {
  World& world = World::current();
  if (!object().parent()) world.keepAcrossLoads(object());
  if (!instance) {
    instance = this;
    Init();
  } else if (instance != this) {
    // A second manager, for example from a newly loaded scene, removes itself and the first keeps
    // its language and texts.
    object().destroy();
  }
}

void MultilanguageManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MultilanguageManager::loadLenguagePreference() {
  auto& settings = SettingsStore::global();
  // A stored choice wins over the device language, even if the device has changed since.
  if (settings.has(LANG_KEY)) {
    LANG = settings.getInt(LANG_KEY, ENG);
    return;
  }
  LANG = ENG;
  int device = deviceLanguageNumber();
  // Starts at 1 because 0 is already the fallback. With the default list, a Spanish device matches
  // at i = 1 and LANG becomes 1.
  for (size_t i = 1; i < langs.size(); ++i) {
    if (langs[i] == device) {
      LANG = static_cast<int>(i);
      break;
    }
  }
  settings.setInt(LANG_KEY, LANG);
}

void MultilanguageManager::loadData() {
  data.clear();
  auto& store = ResourceStore::global();
  std::string gamePath = DEFAULT_GAME_PATH, modelPath = DEFAULT_MODEL_PATH;
  // Drops the four characters of ".xml", since the store is asked for names without the ending:
  // "Game/multilanguage-text.xml" becomes "Game/multilanguage-text".
  gamePath.resize(gamePath.size() - 4);
  modelPath.resize(modelPath.size() - 4);
  std::string name = store.exists(gamePath) ? gamePath : modelPath;
  auto text = store.text(name);
  if (!text) {
    Log::error("MultilanguageManager: no text table '" + gamePath + "' or '" + modelPath + "'");
    return;
  }
  std::string error;
  if (!readTextTable(*text, data, error)) {
    Log::error("MultilanguageManager: '" + name + "' " + error);
    return;
  }
  // Possible only now that the number of languages is known. With two languages in the table, a
  // stored 2 becomes 0.
  LANG = checkedLanguage(LANG, "stored");
}

bool MultilanguageManager::readTextTable(const std::string& text, std::vector<std::map<std::string, std::string>>& out,
                                         std::string& error) {
  out.clear();
  pugi::xml_document doc;
  auto parsed = doc.load_string(text.c_str());
  if (!parsed) {
    error = std::string("is not valid XML: ") + parsed.description();
    return false;
  }
  pugi::xml_node root = doc.child("languages");
  if (!root) {
    error = "has no <languages> element";
    return false;
  }
  for (pugi::xml_node language : root.children("language")) {
    auto& texts = out.emplace_back();
    for (pugi::xml_node t : language.children()) {
      // Comments and loose text between the elements are nodes too and carry no identifier.
      if (t.type() != pugi::node_element) continue;
      // emplace does not overwrite, so a false second means that the identifier is already in this
      // language's map.
      if (!texts.emplace(t.name(), t.text().get()).second) {
        error = std::string("repeats '") + t.name() + "' in language " + std::to_string(out.size() - 1);
        return false;
      }
    }
  }
  return true;
}

int MultilanguageManager::checkedLanguage(int lang, const char* what) const {
  // With no table loaded, any index from 0 up is accepted, so a missing table does not wipe the
  // player's stored choice.
  if (lang >= 0 && (data.empty() || lang < static_cast<int>(data.size()))) return lang;
  Log::warning(std::string("MultilanguageManager: ") + what + " language " + std::to_string(lang) +
               " is not in the text table; using 0");
  // The fallback is stored as well, so the next launch does not meet the bad index again.
  SettingsStore::global().setInt(LANG_KEY, ENG);
  return ENG;
}

void MultilanguageManager::addMultilanguageText(MultilanguageText* mt) {
  if (!mt) return;
  auto text = getText(mt->nameID);
  if (!text) return;
  mt->updateText(*text);
  // The list holds plain pointers that changeLanguage follows, so a text must be removed before it
  // is destroyed.
  multilanguageTexts.push_back(mt);
}

void MultilanguageManager::removeMultilanguageText(MultilanguageText* mt) {
  auto it = std::find(multilanguageTexts.begin(), multilanguageTexts.end(), mt);
  if (it != multilanguageTexts.end()) multilanguageTexts.erase(it);
}

void MultilanguageManager::changeLanguage(int lang) {
  lang = checkedLanguage(lang, "requested");
  SettingsStore::global().setInt(LANG_KEY, lang);
  LANG = lang;
  // Walks a copy, so a text that registers or unregisters during its update cannot invalidate the
  // loop.
  for (MultilanguageText* mt : std::vector<MultilanguageText*>(multilanguageTexts)) {
    // A text missing in the new language keeps showing its old words.
    if (auto text = getText(mt->nameID)) mt->updateText(*text);
  }
}

std::optional<std::string> MultilanguageManager::getText(const std::string& nameID) const {
  if (LANG < 0 || LANG >= static_cast<int>(data.size())) {
    Log::warning("MultilanguageManager: no texts for language " + std::to_string(LANG) + " ('" + nameID + "')");
    return std::nullopt;
  }
  const auto& texts = data[static_cast<size_t>(LANG)];
  auto it = texts.find(nameID);
  if (it == texts.end()) {
    Log::warning("MultilanguageManager: no text '" + nameID + "' in language " + std::to_string(LANG));
    return std::nullopt;
  }
  return it->second;
}

}  // namespace vb::Model
