#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  // The repository's assets, as the build knows them, wherever the build folder is; set
  // first, since test lists built from the catalogue read it while tests register.
  vb::setAssetRoot(VELBROOKE_ASSET_ROOT);
  // Tests that expect log lines install a sink; the rest keep stderr quiet.
  vb::Log::setQuiet(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
