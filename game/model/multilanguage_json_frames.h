#pragma once
// The records of the JSON string and sound tables. Members are read by name;
// unknown members are ignored and missing ones stay empty.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace vb::Model {

// One group of strings, addressed by position.
struct GroupStringsJsonArray {
  std::string nameID;                // group name
  std::vector<std::string> strings;  // the strings, by position
};

// The string groups of one language.
struct LanguageStringJsonFrame {
  std::string language;                              // free text, not used
  std::vector<GroupStringsJsonArray> stringsGroups;  // same groups, same order, in every language
};

// The strings table: one entry of "laguages" per language index.
struct MultilanguagesStringJsonFrame {
  std::string name;                               // free text, not used
  std::vector<LanguageStringJsonFrame> laguages;  // by language index
};

// One group of voice clips: a clip name per position, or "eng|spa" per language.
struct GroupSoundsJsonArray {
  std::string nameID;              // group name
  std::vector<std::string> paths;  // clip names, by position
};

// The sounds table.
struct MultilanguageSoundJsonFrame {
  std::string name;                               // free text, not used
  std::vector<GroupSoundsJsonArray> groupSounds;  // the groups, in table order
};

// Reads the text of a strings or sounds table; false with the reason when it is not
// JSON or an entry has the wrong type.
bool readJsonTable(const std::string& text, MultilanguagesStringJsonFrame& out, std::string& error);
bool readJsonTable(const std::string& text, MultilanguageSoundJsonFrame& out, std::string& error);

void from_json(const nlohmann::json& j, GroupStringsJsonArray& f);
void from_json(const nlohmann::json& j, LanguageStringJsonFrame& f);
void from_json(const nlohmann::json& j, MultilanguagesStringJsonFrame& f);
void from_json(const nlohmann::json& j, GroupSoundsJsonArray& f);
void from_json(const nlohmann::json& j, MultilanguageSoundJsonFrame& f);

}  // namespace vb::Model
