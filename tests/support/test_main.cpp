#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests that expect log lines install a sink; the rest keep stderr quiet.
  vb::Log::setQuiet(true);
  return RUN_ALL_TESTS();
}
