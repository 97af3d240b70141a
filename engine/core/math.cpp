#include "engine/core/math.h"

namespace vb {

Affine Affine::trs(Vec3 position, Vec3 euler, Vec3 scale) {
  float cx = std::cos(euler.x * kDegToRad), sx = std::sin(euler.x * kDegToRad);
  float cy = std::cos(euler.y * kDegToRad), sy = std::sin(euler.y * kDegToRad);
  float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
  // Exact zeros keep flips by 180 degrees and quarter turns free of rounding noise.
  auto snap = [](float& v) {
    if (std::fabs(v) < 1e-7f) v = 0;
  };
  snap(cx);
  snap(sx);
  snap(cy);
  snap(sy);
  snap(cz);
  snap(sz);
  // R = Ry * Rx * Rz
  float r[3][3] = {
      {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
      {cx * sz, cx * cz, -sx},
      {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
  };
  Affine a;
  float s[3] = {scale.x, scale.y, scale.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
  a.t = position;
  return a;
}

}  // namespace vb
