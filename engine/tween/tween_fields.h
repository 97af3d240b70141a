#pragma once
// Scene-file names of the tween options, for components that keep an ease, a loop
// type or a rotate mode in a field ("ease": "InOutSine", "loopType": "Yoyo"). Include
// this in every .cpp that reflects such a field, so all of them read names alike.
#include "engine/scene/reflect_impl.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

template <>
struct vb::EnumNames<vb::Ease> {
  static constexpr bool defined = true;
  static const std::vector<std::string>& names() {
    static const std::vector<std::string> n = [] {
      std::vector<std::string> all;
      for (int i = 0; i <= static_cast<int>(vb::Ease::InOutFlash); ++i)
        all.push_back(vb::easeName(static_cast<vb::Ease>(i)));
      return all;
    }();
    return n;
  }
};

VB_ENUM_NAMES(vb::LoopType, "Restart", "Yoyo", "Incremental");
VB_ENUM_NAMES(vb::RotateMode, "Fast", "FastBeyond360", "WorldAxisAdd", "LocalAxisAdd");
