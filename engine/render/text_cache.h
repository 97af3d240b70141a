#pragma once
// Rasterised text, white on transparent, cached per (text, face, pixel size).
// Entries unused for a while are dropped. Render room only.
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace vb {

class Texture;

class TextCache {
 public:
  static TextCache& global();
  // The text's texture: lines split on "\n", each aligned (0 left, 1 centre, 2 right)
  // in a block of lineCount * line height. Null for empty text or no font.
  std::shared_ptr<Texture> get(const std::string& text, bool bold, int pixelSize, int alignment);
  // Height of a line in pixels at this size (0 without a font).
  int lineHeight(bool bold, int pixelSize);
  // Size in pixels the text would have at this size, without drawing it; false without a font.
  bool measure(const std::string& text, bool bold, int pixelSize, int& width, int& height);
  // Counts a finished frame and drops entries not used in the last frames.
  void endFrame();
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    unsigned long long lastUsed = 0;
  };
  std::map<std::tuple<std::string, bool, int, int>, Entry> entries_;
  unsigned long long frame_ = 0;
};

}  // namespace vb
