#pragma once
// Groups of short strings by group name and position, in the current language
// (the number words of the parental gate, for one).
#include <memory>
#include <string>
#include <vector>

#include "game/model/multilanguage_json_frames.h"

namespace vb::Model {

class MultilanguageStrings {
 public:
  // Resource names of the table, game copy first.
  static constexpr const char* GAME_PATH = "Game/multilanguage-strings";
  static constexpr const char* MODEL_PATH = "Model/multilanguage-strings";

  // The raw table text.
  std::string dataText;
  // The parsed table.
  MultilanguagesStringJsonFrame json;
  // The groups of the language of the last lookup.
  LanguageStringJsonFrame textData;
  // Group names in table order.
  std::vector<std::string> hashNames;

  // The single instance; none before Init.
  static MultilanguageStrings* instance;
  // Creates and loads the instance if there is none (after the language manager).
  static void Init();
  // Drops the instance (tests).
  static void reset();

  // Group name's string at index in the manager's current language; empty with a
  // warning for an unknown group, a position beyond it or a language beyond the table.
  std::string getText(const std::string& name, int index);
  // Position of the first group of that exact name, or -1.
  int getGroupID(const std::string& name) const;

  MultilanguageStrings();

 private:
  static std::unique_ptr<MultilanguageStrings> owned_;
};

}  // namespace vb::Model
