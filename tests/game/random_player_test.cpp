// The random player of --monkey on every slot of the catalogue, through the
// game binary of this build (the sanitizer build in the test command): taps,
// drags, several fingers and Back presses log no error and end cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/model/catalogue.h"
#include "tests/support/game_binary.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> catalogueSlots() {
  std::vector<int> slots;
  for (const CatalogueRow& row : Catalogue::global().rows()) slots.push_back(row.index);
  return slots;
}

class RandomPlayer : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlayer, PlaysTheSlotWithoutAnErrorLine) {
  fs::path dir = testFolder("vb-random");
  GameRun r = runGame("--headless --renderer null --seconds 5 --seed 3 --monkey 1000 --strict --minigame " +
                      std::to_string(GetParam()) + " --data-dir \"" + (dir / "data").string() + "\"");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Slots, RandomPlayer, ::testing::ValuesIn(catalogueSlots()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = Catalogue::global().analyticsName(info.param);
                           return "slot" + std::to_string(info.param) + "_" + (name.empty() ? "none" : name);
                         });

}  // namespace
}  // namespace vb::test
