/*
 * Loads the minigame list from a JSON file and answers lookups by index or bench name.
 * Catalogue::global reads the file on first use and hands its text to parse, which runs readRow
 * for each row and then checks the links between rows. RowReader does the member checks and
 * gathers problems in a shared list, so one load can report many mistakes. A faulty member leaves
 * its field at the default and the row stays in place, which keeps the indexes equal to the
 * positions in the file.
 */
#include "game/model/catalogue.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vb {
namespace {

using Json = nlohmann::json;

// An empty pointer means not loaded yet; global() fills it, and reload() empties it again.
std::unique_ptr<Catalogue>& globalCatalogue() {
  static std::unique_ptr<Catalogue> catalogue;
  return catalogue;
}

// Reads the members of one row; each problem is added to errors with the row's prefix.
class RowReader {
 public:
  // Holds references to the JSON value and the error list, so both must outlive the reader. The
  // prefix is its own copy.
  RowReader(const Json& j, std::string prefix, std::vector<std::string>& errors)
      : j_(j), prefix_(std::move(prefix)), errors_(errors) {}

  void fail(const std::string& what) { errors_.push_back(prefix_ + what); }

  // Returns true only when out was written; otherwise out keeps its earlier value. An empty text
  // is an error even for an optional member, while a missing optional one is silently accepted.
  bool text(const char* key, std::string& out, bool required) {
    auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) fail(std::string("'") + key + "' is missing");
      return false;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      fail(std::string("'") + key + "' must be a text that is not empty");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  // A missing member is no error and leaves out as it was, so the row's default applies; whole and
  // flag do the same.
  void number(const char* key, float& out, float min, float max) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
      fail(std::string("'") + key + "' must be a number from " + std::to_string(min) + " to " + std::to_string(max));
      return;
    }
    out = it->get<float>();
  }

  void whole(const char* key, int& out, int min, int max) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    // The value is compared as long long before it is narrowed, so 3000000000 is refused instead
    // of wrapping into an int. 2.0 is refused too, because it is stored as a floating-point
    // number.
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
      fail(std::string("'") + key + "' must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max));
      return;
    }
    out = it->get<int>();
  }

  void flag(const char* key, bool& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (!it->is_boolean()) {
      fail(std::string("'") + key + "' must be true or false");
      return;
    }
    out = it->get<bool>();
  }

 private:
  const Json& j_;
  std::string prefix_;
  std::vector<std::string>& errors_;
};

// The position in this list is the language number used for displayName, so the order must stay
// and there must be a key for each slot.
constexpr const char* kLanguageKeys[] = {"en", "es", "pt"};
// A member newly read in readRow must be listed here as well, or rows that use it are reported as
// having an unknown member.
constexpr const char* kRowKeys[] = {"index",      "analytics", "name",  "template", "overrides",
                                    "icon",       "music",     "timed", "frame",    "cameraSizeOnEnter",
                                    "cameraSize", "bench",     "next"};

CatalogueRow readRow(const Json& j, int position, const std::string& file, std::vector<std::string>& errors) {
  CatalogueRow row;
  // The position in the file decides the index; the written "index" is only compared with it, so a
  // wrong number is reported but not used.
  row.index = position;
  RowReader r(j, file + ": row " + std::to_string(position) + ": ", errors);
  if (!j.is_object()) {
    r.fail("expected an object");
    return row;
  }
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : kRowKeys) known = known || key == k;
    if (!known) r.fail("unknown member '" + key + "'");
  }
  // The -1 survives when the member is missing or refused, and the index >= 0 test below then
  // avoids a second error for the same mistake.
  int index = -1;
  r.whole("index", index, 0, 1000);
  if (!j.contains("index"))
    r.fail("'index' is missing");
  else if (index != position && index >= 0)
    r.fail("'index' is " + std::to_string(index) + " but the row stands at " + std::to_string(position) +
           " (rows are in catalogue order)");
  r.text("analytics", row.analyticsName, true);
  if (auto names = j.find("name"); names == j.end() || !names->is_object()) {
    r.fail("'name' must be an object of texts by language (\"en\", \"es\", \"pt\")");
  } else {
    RowReader n(*names, file + ": row " + std::to_string(position) + ": name: ", errors);
    // English is required because displayName() falls back to it; a missing translation is no
    // error.
    n.text("en", row.displayName[0], true);
    for (std::size_t lang = 1; lang < row.displayName.size(); ++lang)
      n.text(kLanguageKeys[lang], row.displayName[lang], false);
  }
  r.text("template", row.templatePath, true);
  // The list is kept as JSON text, ready for slotSceneText to insert. Its components are not
  // checked here beyond being in an array.
  if (auto overrides = j.find("overrides"); overrides != j.end()) {
    if (!overrides->is_array())
      r.fail("'overrides' must be a list of component objects");
    else
      row.overridesJson = overrides->dump();
  }
  if (auto icon = j.find("icon"); icon != j.end()) {
    if (!icon->is_object()) {
      r.fail("'icon' must be an object with \"skin\" and \"sound\"");
    } else {
      RowReader i(*icon, file + ": row " + std::to_string(position) + ": icon: ", errors);
      i.text("skin", row.iconSkin, true);
      i.text("sound", row.iconSound, true);
    }
  }
  r.whole("music", row.musicTrack, 0, 99);
  // The row count is not known yet, so this is a coarse limit; parse compares the link with the
  // real number of rows afterwards.
  r.whole("next", row.next, 0, 1000);
  r.flag("timed", row.timed);
  std::string frame;
  // text returns false for a missing or bad frame, so the comparison runs only on a text that was
  // really read.
  if (r.text("frame", frame, false)) {
    if (frame == "phone")
      row.frame = SlotFrame::Phone;
    else if (frame == "panel")
      row.frame = SlotFrame::Panel;
    else
      r.fail("'frame' must be \"phone\" or \"panel\", not '" + frame + "'");
  }
  r.number("cameraSizeOnEnter", row.cameraSizeOnEnter, 0.1f, 100);
  r.number("cameraSize", row.cameraSize, 0.1f, 100);
  if (auto bench = j.find("bench"); bench != j.end()) {
    if (!bench->is_object()) {
      r.fail("'bench' must be an object with \"name\"");
    } else {
      RowReader b(*bench, file + ": row " + std::to_string(position) + ": bench: ", errors);
      b.text("name", row.benchName, true);
      b.whole("warmupFrames", row.benchWarmupFrames, 0, 1000000);
      // whole works on int, so the seed passes through one. The limit of 1 << 30 fits, and a
      // missing member puts the default seed back.
      int seed = static_cast<int>(row.benchSeed);
      b.whole("seed", seed, 0, 1 << 30);
      row.benchSeed = static_cast<unsigned>(seed);
    }
  }
  return row;
}

}  // namespace

// The first call loads the file and logs its problems. A failed read stores an empty catalogue, so
// later calls do not try again until reload(). The returned reference is valid until reload() or
// replaceGlobal() destroys the catalogue.
const Catalogue& Catalogue::global() {
  auto& catalogue = globalCatalogue();
  if (!catalogue) {
    std::string text, why;
    std::vector<std::string> errors;
    if (!readTextFile(assetPath(FILE), text, kMaxSettingsFileBytes, &why)) {
      errors.push_back(std::string(FILE) + ": cannot be read (" + why + "); the hub has no minigames");
      catalogue = std::make_unique<Catalogue>();
    } else {
      catalogue = std::make_unique<Catalogue>(parse(text, FILE, errors));
    }
    for (const std::string& e : errors) Log::error(e);
  }
  return *catalogue;
}

void Catalogue::reload() { globalCatalogue().reset(); }

void Catalogue::replaceGlobal(Catalogue catalogue) {
  globalCatalogue() = std::make_unique<Catalogue>(std::move(catalogue));
}

// Problems are appended to errors and not thrown. An unusable document gives an empty catalogue,
// while mistakes inside rows still give a filled one, so the caller must look at errors to tell
// whether the text was faultless.
Catalogue Catalogue::parse(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  Catalogue out;
  Json doc;
  std::string why;
  if (!parseJsonText(text, doc, why)) {
    errors.push_back(file + ": " + why);
    return out;
  }
  // find is called only on an object; for other documents end() fills in, and the next test
  // returns before rows is dereferenced.
  auto rows = doc.is_object() ? doc.find("minigames") : doc.end();
  if (!doc.is_object() || rows == doc.end() || !rows->is_array()) {
    errors.push_back(file + ": expected an object with a \"minigames\" list");
    return out;
  }
  // The JSON library can throw here, for instance when dump meets invalid UTF-8. The rows read so
  // far are then dropped, so no shortened list gets out.
  try {
    for (std::size_t i = 0; i < rows->size(); ++i)
      out.rows_.push_back(readRow((*rows)[i], static_cast<int>(i), file, errors));
  } catch (const Json::exception& e) {
    errors.push_back(file + ": cannot be read (" + e.what() + ")");
    out.rows_.clear();
    return out;
  }
  // Runs after the last row is read because a row may link forward. With 20 rows, 19 is kept and
  // 20 is reported and becomes -1.
  for (CatalogueRow& row : out.rows_)
    if (row.next >= out.size()) {
      errors.push_back(file + ": row " + std::to_string(row.index) + ": 'next' is " + std::to_string(row.next) +
                       ", beyond the last row");
      row.next = -1;
    }
  return out;
}

// Builds a scene with one object, such as {"objects": [{"template": "x", "components": [...]}]}.
// The path goes through dump to be quoted and escaped; the overrides are JSON text already and go
// in unchanged.
std::string CatalogueRow::slotSceneText() const {
  std::string text = "{\"objects\": [{\"template\": ";
  text.append(Json(templatePath).dump());
  if (!overridesJson.empty()) text.append(", \"components\": ").append(overridesJson);
  text.append("}]}");
  return text;
}

// An index outside the list gives null, which the lookups below rely on. The pointer refers into
// rows_, so it must not be kept after the catalogue is gone.
const CatalogueRow* Catalogue::row(int index) const {
  return index >= 0 && index < size() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

// Scans in catalogue order, so the first row wins if two share a bench name.
const CatalogueRow* Catalogue::rowWithBench(const std::string& name) const {
  for (const CatalogueRow& r : rows_)
    if (r.benchName == name) return &r;
  return nullptr;
}

std::string Catalogue::analyticsName(int index) const {
  const CatalogueRow* r = row(index);
  return r ? r->analyticsName : std::string();
}

// An unknown row gives an empty text. A language out of range, or one whose text is empty, gives
// the English name in slot 0.
std::string Catalogue::displayName(int index, int language) const {
  const CatalogueRow* r = row(index);
  if (!r) return {};
  if (language >= 0 && language < static_cast<int>(r->displayName.size()) &&
      !r->displayName[static_cast<std::size_t>(language)].empty())
    return r->displayName[static_cast<std::size_t>(language)];
  return r->displayName[0];
}

// An unknown index counts as not timed.
bool Catalogue::isTimed(int index) const {
  const CatalogueRow* r = row(index);
  return r && r->timed;
}

}  // namespace vb
