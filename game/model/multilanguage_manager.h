#pragma once
// Keeps the current language, chooses it from the device on first launch, stores
// the choice, and serves the labelled texts of the XML text table.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace vb::Model {

class MultilanguageText;

class MultilanguageManager : public Component {
  VB_COMPONENT(MultilanguageManager, Component)
 public:
  // Language indexes of every table.
  static constexpr int ENG = 0;
  static constexpr int SPA = 1;
  static constexpr int POR = 2;
  // Settings key of the chosen language index.
  static constexpr const char* LANG_KEY = "LENGUAGE";
  static constexpr const char* DEFAULT_GAME_PATH = "Game/multilanguage-text.xml";
  static constexpr const char* DEFAULT_MODEL_PATH = "Model/multilanguage-text.xml";
  // Device-language values (system-language numbering) of English and Spanish.
  static const std::vector<int> DEFAULT_LANGS;

  // For each language index, the device-language value that selects it on first launch; entry 0 is never compared.
  std::vector<int> langs;
  // Current language index.
  int LANG = ENG;
  // Texts shown now that follow language changes, in registration order.
  std::vector<MultilanguageText*> multilanguageTexts;
  // One map per language of the text table: text identifier to text.
  std::vector<std::map<std::string, std::string>> data;

  // The single instance; none before Init.
  static MultilanguageManager* instance;
  // Set by the first Init; later calls do nothing.
  static bool initFlag;

  // Creates the persistent object "[MultilanguageText]" with the manager, chooses the
  // language and loads the text table. langs defaults to DEFAULT_LANGS.
  static void Init(std::optional<std::vector<int>> langs = std::nullopt);
  // Forgets the instance and the init flag (a new world, in tests).
  static void reset();

  // LANG from the stored "LENGUAGE" or, on first launch, from the device language.
  void loadLenguagePreference();
  // Reads the text table ("Game/" over "Model/") into data.
  void loadData();
  // Reads the XML of a text table, one map per <language>; false with the reason when it
  // is not XML, has no <languages> or repeats an identifier within a language.
  static bool readTextTable(const std::string& text, std::vector<std::map<std::string, std::string>>& out,
                            std::string& error);
  // Shows mt's text in the current language and adds it to multilanguageTexts; an
  // unknown identifier logs a warning and neither shows nor adds it.
  void addMultilanguageText(MultilanguageText* mt);
  void removeMultilanguageText(MultilanguageText* mt);
  // Stores lang, makes it current and re-shows every registered text; an index beyond
  // the table falls back to 0 with a warning.
  void changeLanguage(int lang);
  // The current language index.
  int language() const { return LANG; }
  // The text as stored (backslash-n untouched); none with a warning when the current
  // language lacks it.
  std::optional<std::string> getText(const std::string& nameID) const;

  void onCreate() override;
  void onDestroy() override;

 private:
  // lang when the table has it, else 0 with a warning naming what.
  int checkedLanguage(int lang, const char* what) const;
};

}  // namespace vb::Model
