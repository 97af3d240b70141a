#pragma once
// Reading values and key lists of animation files (skeletons and animators).
// Each problem becomes one line naming the file and the item.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/math.h"

namespace vb {

class KeyReader {
 public:
  using Json = nlohmann::json;

  KeyReader(const std::string& file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

  void problem(const std::string& what) { problems_.push_back(file_ + ": " + what); }
  std::nullptr_t fail(const std::string& what) {
    problem(what);
    return nullptr;
  }

  // [x, y]; with `uniformNumber` a single number n also reads as [n, n].
  bool readVec2(const Json& j, Vec2& out, const std::string& where, bool uniformNumber = false);
  bool readNumber(const Json& j, float& out, const std::string& where);
  bool readColor(const Json& j, Color& out, const std::string& where);
  // "linear", "stepped" or "smooth".
  bool readCurve(const Json& j, Curve& out, const std::string& where);

  // A key list: [[time, value], [time, value, curve], ...] in time order. The
  // value reader is called as readValue(json, key, where).
  template <class Key, class ReadValue>
  bool readKeys(const Json& list, std::vector<Key>& out, Curve defaultCurve, const std::string& where,
                ReadValue readValue) {
    if (!list.is_array() || list.empty()) {
      problem(where + ": expected a list of keys [time, value]");
      return false;
    }
    std::vector<Key> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& k = list[i];
      std::string at = where + " key " + std::to_string(i);
      if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number()) {
        problem(at + ": expected [time, value] or [time, value, curve]");
        return false;
      }
      Key key;
      key.time = k[0].get<float>();
      if (!keys.empty() && key.time < keys.back().time) {
        problem(at + ": time " + k[0].dump() + " comes before the key above it");
        return false;
      }
      if (!readValue(k[1], key, at)) return false;
      if constexpr (requires { key.curve; }) {
        key.curve = defaultCurve;
        if (k.size() == 3 && !readCurve(k[2], key.curve, at)) return false;
      }
      keys.push_back(std::move(key));
    }
    out = std::move(keys);
    return true;
  }

 private:
  const std::string& file_;
  std::vector<std::string>& problems_;
};

}  // namespace vb
