/*
 * Checks scene and template files by reading them into a scratch world and adding up the errors
 * their readers report. Each check returns its number of problems, and addSceneAssetChecks
 * registers both under a name.
 */
#include "engine/scene/scene_checks.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"

namespace vb {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> jsonFilesUnder(const std::string& folder) { return assetFilesUnder(folder, ".json"); }

// The first loop finds scenes that the build list names but that have no file; the second reads
// the scene files found in the folder, listed or not.
int checkScenes() {
  World world;  // a scratch world: nothing is shown, nothing runs
  int problems = 0;
  SceneManager& scenes = SceneManager::of(world);
  if (!scenes.loadBuildList()) ++problems;
  for (const std::string& path : scenes.buildList())
    if (!fileExists(assetPath(path))) {
      Log::error("scenes/build.json: scene '" + path + "' does not exist");
      ++problems;
    }
  for (const std::string& path : jsonFilesUnder("scenes")) {
    // The build list lies in the same folder but is no scene, so reading it as one would report
    // false errors.
    if (path == "scenes/build.json") continue;
    LoadReport report;
    readSceneFile(world, path, report);
    problems += report.errors;
  }
  return problems;
}

int checkTemplates() {
  World world;
  int problems = 0;
  for (const std::string& path : jsonFilesUnder("templates")) {
    LoadReport report;
    // The object returned is dropped at once; the report is what counts.
    readTemplateFile(world, path, report);
    problems += report.errors;
  }
  return problems;
}
}  // namespace

void addSceneAssetChecks() {
  addAssetCheck("scenes", checkScenes);
  addAssetCheck("templates", checkTemplates);
}

}  // namespace vb
