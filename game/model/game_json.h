#pragma once
// GameJSON: a resource that wraps a list of records in the common frame
// {"version", "name", "elements"}. Each record type T needs a from_json.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace vb::Helpers {

// The common frame of a list of records of type T.
template <class T>
struct GeneralJsonFrame {
  std::string version;      // free text, e.g. "1.0"
  std::string name;         // the list's name
  std::vector<T> elements;  // the records, in file order
};

template <class T>
void from_json(const nlohmann::json& j, GeneralJsonFrame<T>& f) {
  f.version = j.value("version", std::string{});
  f.name = j.value("name", std::string{});
  f.elements.clear();
  if (auto it = j.find("elements"); it != j.end() && it->is_array())
    for (const auto& e : *it) f.elements.push_back(e.template get<T>());
}

template <class T>
class GameJSON {
 public:
  // Loads and parses the resource at path (a ".json" ending is dropped); an unknown
  // or broken resource logs one error and leaves the frame empty.
  explicit GameJSON(std::string path, const ResourceStore& store = ResourceStore::global()) {
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
    auto text = store.text(path);
    if (!text) {
      Log::error("GameJSON: no resource '" + path + "'");
      return;
    }
    dataText_ = *text;
    nlohmann::json j;
    std::string error;
    if (!parseJsonText(dataText_, j, error)) {
      Log::error("GameJSON: '" + path + "' is not a valid frame: " + error);
      return;
    }
    try {
      frame_ = j.get<GeneralJsonFrame<T>>();
      loaded_ = true;
    } catch (const std::exception& e) {
      Log::error("GameJSON: '" + path + "' is not a valid frame: " + e.what());
      frame_ = {};
    }
  }

  // Whether the resource was found and parsed.
  bool loaded() const { return loaded_; }
  const std::string& getName() const { return frame_.name; }
  const std::string& getVersion() const { return frame_.version; }
  const std::vector<T>& getElements() const { return frame_.elements; }
  // The record at index; a default record and a warning when out of range.
  T getElement(int index) const {
    if (index < 0 || index >= static_cast<int>(frame_.elements.size())) {
      Log::warning("GameJSON '" + frame_.name + "': no element " + std::to_string(index));
      return T{};
    }
    return frame_.elements[static_cast<size_t>(index)];
  }
  // Writes the raw text to the log.
  void print() const { Log::info(dataText_); }

 private:
  std::string dataText_;
  GeneralJsonFrame<T> frame_;
  bool loaded_ = false;
};

}  // namespace vb::Helpers
