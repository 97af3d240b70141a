#pragma once
// Named sorting layers in one project-wide order: renderers on a later layer
// are drawn over those on an earlier one, whatever their order in layer or z.
#include <string>
#include <vector>

namespace vb {

class SortingLayers {
 public:
  // The project's layers, back to front. Always holds "Default".
  static const std::vector<std::string>& names();
  // Replaces the list; "Default" is put first when the list lacks it.
  static void set(std::vector<std::string> backToFront);
  // Reads a JSON list of names (or {"layers": [...]}); false and one error line when broken.
  static bool loadFromFile(const std::string& path);
  // Position of a layer in the order. An unknown name logs one warning (per
  // name) and sorts as "Default".
  static int indexOf(const std::string& name);
  // Position of "Default".
  static int defaultIndex();
  // Bumped by every set(): renderers compare it to refresh cached indices.
  static unsigned generation() { return generation_; }

 private:
  static inline unsigned generation_ = 1;
};

}  // namespace vb
