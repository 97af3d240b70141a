/*
 * Stores which of the 32 layers collide as one row of bits per layer, written in pairs so that (a,
 * b) and (b, a) give the same answer. The rows count only once initialised_ is set; until then
 * lookups answer that everything collides. Changes bump version_, which PhysicsSystem::sync
 * compares with its own copy to refilter existing fixtures.
 */
#include "engine/physics/layer_matrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vb {

LayerMatrix& LayerMatrix::global() {
  static LayerMatrix matrix;
  return matrix;
}

void LayerMatrix::ensure() {
  if (initialised_) return;
  for (auto& r : rows_) r = kAllLayers;
  initialised_ = true;
}

bool LayerMatrix::collides(int a, int b) const {
  if (!initialised_) return true;
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return (rows_[a] >> b) & 1u;
}

void LayerMatrix::setCollides(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::warning("physics layers: no layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                 "); layers are 0 to 31");
    return;
  }
  ensure();
  if (collide) {
    // Both rows change together: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
    rows_[a] |= layerBit(b);
    rows_[b] |= layerBit(a);
  } else {
    rows_[a] &= ~layerBit(b);
    rows_[b] &= ~layerBit(a);
  }
  ++version_;
}

LayerMask LayerMatrix::maskOf(int layer) const {
  if (!initialised_ || layer < 0 || layer >= kLayerCount) return kAllLayers;
  return rows_[layer];
}

void LayerMatrix::reset() {
  // The old rows stay in memory but are no longer read; ensure refills them before the next write.
  initialised_ = false;
  ++version_;
}

bool LayerMatrix::loadJson(const std::string& text, const std::string& source) {
  nlohmann::json j;
  std::string why;
  if (!parseJsonText(text, j, why)) {
    Log::error(source + ": " + why);
    return false;
  }
  if (!j.is_object()) {
    Log::error(source + ": expected a JSON object with an \"ignore\" list");
    return false;
  }
  // Runs only after the text has parsed as an object, so malformed JSON leaves the earlier matrix
  // in force.
  reset();
  auto it = j.find("ignore");
  if (it == j.end()) return true;
  if (!it->is_array()) {
    Log::error(source + ": \"ignore\" must be a list of layer pairs");
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& pair = (*it)[i];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer() ||
        pair[0].get<int>() < 0 || pair[0].get<int>() >= kLayerCount || pair[1].get<int>() < 0 ||
        pair[1].get<int>() >= kLayerCount) {
      Log::error(source + ": ignore item " + std::to_string(i) + ": expected [a, b] with layers 0 to 31");
      continue;
    }
    setCollides(pair[0].get<int>(), pair[1].get<int>(), false);
  }
  return true;
}

}  // namespace vb
