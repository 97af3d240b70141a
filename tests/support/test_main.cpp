#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests that expect log lines install a sink; the rest keep stderr quiet.
  vb::Log::setQuiet(true);
  // The repository's assets, found above the test binary whatever the working folder.
  std::error_code ec;
  std::string root = vb::findAssetRoot(std::filesystem::absolute(argv[0], ec).parent_path().string());
  if (!root.empty()) vb::setAssetRoot(root);
  return RUN_ALL_TESTS();
}
