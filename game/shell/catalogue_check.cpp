/*
 * Compares the minigame table with the assets it names and with the main scene, and returns the
 * number of problems. The table is parsed first; then its rows are tried out by building their
 * slots in a scratch world, and the main scene is read as plain JSON without being loaded.
 * Problems are logged and counted rather than ending the run at the first, so one pass can show
 * many. The check runs through the asset check list, where the last function enters it.
 */
#include "game/shell/catalogue_check.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/skeleton_data.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "game/model/catalogue.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {
namespace {

using Json = nlohmann::json;
constexpr const char* kMainScene = "scenes/main.json";
constexpr const char* kIconSkeleton = "skeletons/menu-icon.json";

// Every object of a scene file's tree, depth first.
void eachObject(const Json& objects, const std::function<void(const Json&)>& visit) {
  // Takes in a missing or malformed list quietly, which lets the recursion pass on whatever it
  // finds under children.
  if (!objects.is_array()) return;
  for (const Json& o : objects) {
    if (!o.is_object()) continue;
    visit(o);
    if (auto children = o.find("children"); children != o.end()) eachObject(*children, visit);
  }
}

// A component whose type is not a string makes value throw; the caller's try block catches that.
bool hasComponent(const Json& object, const char* type) {
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const Json& c : *components)
    if (c.is_object() && c.value("type", "") == type) return true;
  return false;
}

// Problems between the table and the main scene: hand-placed slots, and music tracks the player lacks.
int checkMainScene(const Catalogue& catalogue) {
  std::string text, why;
  // An unreadable scene counts as one problem, since nothing can be compared without it.
  if (!readTextFile(assetPath(kMainScene), text, kMaxAssetFileBytes, &why)) {
    Log::error(std::string(kMainScene) + ": cannot be read to compare with " + Catalogue::FILE + " (" + why + ")");
    return 1;
  }
  Json scene;
  if (!parseJsonText(text, scene, why) || !scene.is_object()) return 0;  // the scene check reports it
  int problems = 0, hubs = 0;
  std::size_t tracks = 0;
  bool player = false;
  // The value calls return their default for an absent key but throw when a key holds the wrong
  // type, such as a number for a name.
  try {
    eachObject(scene.value("objects", Json::array()), [&](const Json& o) {
      if (hasComponent(o, "Game")) {
        ++hubs;
        // An empty children array is accepted; one entry is enough for a problem, counted once per
        // hub however many children there are.
        if (auto children = o.find("children"); children != o.end() && children->is_array() && !children->empty()) {
          Log::error(std::string(kMainScene) + ": the hub '" + o.value("name", "") + "' has " +
                     std::to_string(children->size()) + " hand-placed children; its slots come from " +
                     Catalogue::FILE);
          ++problems;
        }
      }
      for (const Json& c : o.value("components", Json::array()))
        if (c.is_object() && c.value("type", "") == "MusicManager") {
          player = true;
          // With several players in the scene, the last one visited sets the count.
          tracks = c.value("tracks", Json::array()).size();
        }
    });
  } catch (const Json::exception& e) {
    Log::error(std::string(kMainScene) + ": cannot be compared with " + Catalogue::FILE + " (" + e.what() + ")");
    // Keeps the problems counted before the exception and adds one for the scene itself.
    return problems + 1;
  }
  if (hubs != 1) {
    Log::error(std::string(kMainScene) + ": expected one hub (an object with Game), found " + std::to_string(hubs));
    ++problems;
  }
  // Track numbers are indices from 0, and rows with 0 or less are not checked. With 5 tracks, 4
  // passes and 5 is reported; without a player, any positive number is.
  for (const CatalogueRow& row : catalogue.rows())
    if (row.musicTrack > 0 && (!player || static_cast<std::size_t>(row.musicTrack) >= tracks)) {
      Log::error(std::string(Catalogue::FILE) + ": row " + std::to_string(row.index) + ": music track " +
                 std::to_string(row.musicTrack) + " is not in the music player of " + kMainScene + " (" +
                 std::to_string(tracks) + " tracks)");
      ++problems;
    }
  return problems;
}

int checkRows(const Catalogue& catalogue) {
  int problems = 0;
  World world;  // a scratch world: nothing is shown, nothing runs
  // Loaded once for all rows. If it fails, the skin tests are skipped and a single problem is
  // added after the loop, instead of one for each row with an icon.
  auto skeleton = SkeletonData::load(kIconSkeleton);
  std::set<std::string> benches;
  for (const CatalogueRow& row : catalogue.rows()) {
    std::string where = std::string(Catalogue::FILE) + ": row " + std::to_string(row.index) + ": ";
    if (row.templatePath.empty()) continue;  // reported by the parse
    // Fresh for each row, so the errors added below belong to this row alone.
    LoadReport report;
    auto roots = readSceneText(world, std::string(Catalogue::FILE) + " row " + std::to_string(row.index),
                               row.slotSceneText(), report);
    problems += report.errors;
    // A slot must have exactly one root. This test comes first because the next one calls front,
    // which needs a non-empty list.
    if (roots.size() != 1) {
      Log::error(where + "template '" + row.templatePath + "' gives no slot");
      ++problems;
    } else if (!roots.front()->getComponent<MinigameBaseController>()) {
      Log::error(where + "template '" + row.templatePath + "' has no minigame controller at its root");
      ++problems;
    }
    if (row.hasIcon()) {
      if (skeleton && !skeleton->findSkin(row.iconSkin)) {
        Log::error(where + "icon skin '" + row.iconSkin + "' is not in " + kIconSkeleton);
        ++problems;
      }
      // Independent of the skin test, so one row can report both.
      if (!fileExists(assetPath(row.iconSound))) {
        Log::error(where + "icon sound '" + row.iconSound + "' does not exist");
        ++problems;
      }
    }
    // insert gives false for a name already in the set, so the first row to use a name passes and
    // later ones are reported. Empty names are left out and may repeat.
    if (!row.benchName.empty() && !benches.insert(row.benchName).second) {
      Log::error(where + "benchmark name '" + row.benchName + "' is used by an earlier row");
      ++problems;
    }
  }
  if (!skeleton) {
    Log::error(std::string(Catalogue::FILE) + ": the menu icon skeleton " + kIconSkeleton + " does not load");
    ++problems;
  }
  return problems;
}

int checkCatalogue() {
  std::string text, why;
  if (!readTextFile(assetPath(Catalogue::FILE), text, kMaxSettingsFileBytes, &why)) {
    Log::error(std::string(Catalogue::FILE) + ": cannot be read (" + why + ")");
    return 1;
  }
  std::vector<std::string> errors;
  // Parse errors do not end the check: they are counted, and the rows that came through are still
  // examined.
  Catalogue catalogue = Catalogue::parse(text, Catalogue::FILE, errors);
  for (const std::string& e : errors) Log::error(e);
  int problems = static_cast<int>(errors.size());
  // Stops here because an empty table leaves no rows to compare; the count includes the parse
  // errors as well as this one.
  if (catalogue.size() == 0) {
    Log::error(std::string(Catalogue::FILE) + ": has no rows (row 0 is the menu)");
    return problems + 1;
  }
  return problems + checkRows(catalogue) + checkMainScene(catalogue);
}

}  // namespace

// Stores the function without running it, so this must be called before the asset checks start.
void addCatalogueAssetCheck() { addAssetCheck("catalogue", checkCatalogue); }

}  // namespace vb
