// Skeleton files.
#include "engine/anim/skeleton_data.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(skeleton) {
  std::vector<std::string> problems;
  // With loadSprites false the run stays on the text, without sprite loading.
  vb::SkeletonData::parse(vb::fuzz::text(data, size), "skeletons/fuzz.json", problems, /*loadSprites=*/false);
}
