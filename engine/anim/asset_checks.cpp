/*
 * Checks the skeleton and animator JSON assets: each check lists its folder, reads a file, hands
 * the text to the matching parser and logs the problem lines that come back. Problems are gathered
 * per file, so a broken file does not keep the next ones from being checked. addAnimAssetChecks
 * registers both checks under their folder names.
 */
#include "engine/core/asset_checks.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animator_controller.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> jsonFilesUnder(const std::string& folder) { return assetFilesUnder(folder, ".json"); }

// Returns the number of problem lines, not of files: one file with three problems adds 3 to the
// check's total.
int report(const std::vector<std::string>& problems) {
  for (const auto& p : problems) Log::error(p);
  return static_cast<int>(problems.size());
}

int checkSkeletons() {
  int count = 0;
  for (const std::string& file : jsonFilesUnder("skeletons")) {
    std::string text, why;
    std::vector<std::string> problems;
    if (!readTextFile(assetPath(file), text, kMaxAssetFileBytes, &why))
      problems.push_back(file + ": cannot be read (" + why + ")");
    else
      SkeletonData::parse(text, file, problems, /*loadSprites=*/true);
    count += report(problems);
  }
  return count;
}

int checkAnimators() {
  int count = 0;
  for (const std::string& file : jsonFilesUnder("animators")) {
    std::string text, why;
    std::vector<std::string> problems;
    if (!readTextFile(assetPath(file), text, kMaxAssetFileBytes, &why))
      problems.push_back(file + ": cannot be read (" + why + ")");
    else
      AnimatorController::parseText(text, file, problems);
    count += report(problems);
  }
  return count;
}

}  // namespace

void addAnimAssetChecks() {
  addAssetCheck("skeletons", checkSkeletons);
  addAssetCheck("animators", checkAnimators);
}

}  // namespace vb
