/*
 * Keeps a list of named asset checks for the whole process and runs them in turn, logging a result
 * for each and adding up their counts.
 */
#include "engine/core/asset_checks.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace vb {
namespace {
// Created on first use, so checks can be added during static initialisation too.
std::vector<std::pair<std::string, AssetCheck>>& checks() {
  static std::vector<std::pair<std::string, AssetCheck>> list;
  return list;
}
}  // namespace

void addAssetCheck(const std::string& name, AssetCheck check) {
  for (auto& [n, c] : checks())
    if (n == name) {
      // Adding a name again replaces the check but keeps its place in the order.
      c = std::move(check);
      return;
    }
  checks().emplace_back(name, std::move(check));
}

int runAssetChecks() {
  int problems = 0;
  for (const auto& [name, check] : checks()) {
    int found = check();
    Log::info("checked " + name + ": " + (found == 0 ? "no problems" : std::to_string(found) + " problem(s)"));
    problems += found;
  }
  return problems;
}

}  // namespace vb
