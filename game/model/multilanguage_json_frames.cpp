/*
 * Turns the JSON text of the string and sound tables into nested records. Each readJsonTable call
 * parses the text, and the conversion then descends through the from_json overloads, one level of
 * the table at a time. An exception thrown at any depth surfaces in readTable, which returns an
 * empty table and the reason.
 */
#include "game/model/multilanguage_json_frames.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace vb::Model {
namespace {

template <class T>
void readList(const nlohmann::json& j, const char* key, std::vector<T>& out) {
  out.clear();
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  // A list entry of the wrong type, such as a number among the strings, throws here and rejects
  // the whole table.
  for (const auto& e : *it) out.push_back(e.get<T>());
}

std::string readString(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // A member that is not a string reads as empty instead of throwing, unlike a list entry.
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

template <class Frame>
bool readTable(const std::string& text, Frame& out, std::string& error) {
  out = {};
  nlohmann::json j;
  if (!parseJsonText(text, j, error)) return false;
  try {
    out = j.get<Frame>();
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    out = {};
    return false;
  }
}

}  // namespace

bool readJsonTable(const std::string& text, MultilanguagesStringJsonFrame& out, std::string& error) {
  return readTable(text, out, error);
}

bool readJsonTable(const std::string& text, MultilanguageSoundJsonFrame& out, std::string& error) {
  return readTable(text, out, error);
}

void from_json(const nlohmann::json& j, GroupStringsJsonArray& f) {
  f.nameID = readString(j, "nameID");
  readList(j, "strings", f.strings);
}

void from_json(const nlohmann::json& j, LanguageStringJsonFrame& f) {
  f.language = readString(j, "language");
  readList(j, "stringsGroups", f.stringsGroups);
}

void from_json(const nlohmann::json& j, MultilanguagesStringJsonFrame& f) {
  f.name = readString(j, "name");
  // The key is spelled "laguages" in the table format; another spelling would read as an empty
  // list.
  readList(j, "laguages", f.laguages);
}

void from_json(const nlohmann::json& j, GroupSoundsJsonArray& f) {
  f.nameID = readString(j, "nameID");
  readList(j, "paths", f.paths);
}

void from_json(const nlohmann::json& j, MultilanguageSoundJsonFrame& f) {
  f.name = readString(j, "name");
  readList(j, "groupSounds", f.groupSounds);
}

}  // namespace vb::Model
