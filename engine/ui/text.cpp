/*
 * Lays out a text and adds it to the canvas mesh as one textured rectangle. populateMesh turns the
 * font size into pixels, fills shown_ with the lines, takes their rasterised texture from the
 * shared TextCache and aligns it in the object's rectangle. What it drew is then recorded in the
 * drawn fields, from which meshBounds answers later without building anything.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

VB_ENUM_NAMES(vb::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight");

namespace vb {

VB_REFLECT(UIText) {
  r.field("text", &UIText::text)
      .field("fontSize", &UIText::fontSize)
      .field("bold", &UIText::bold)
      .field("alignment", &UIText::alignment)
      .field("wrap", &UIText::wrap);
}

// Greedy wrapping, one paragraph at a time: a word joins the line while the result fits, else it
// starts the next one. The width is in screen pixels, the unit in which the cache measures.
const std::string& UIText::wrapped(int pixelSize, float widthPixels) {
  if (wrapSource_ == text && wrapSize_ == pixelSize && wrapWidth_ == widthPixels && wrapBold_ == bold) return shown_;
  wrapSource_ = text;
  wrapSize_ = pixelSize;
  wrapWidth_ = widthPixels;
  wrapBold_ = bold;
  shown_.clear();
  TextCache& cache = TextCache::global();
  auto fits = [&](const std::string& line) {
    int w = 0, h = 0;
    // A line that cannot be measured counts as fitting, so it is left unbroken.
    return !cache.measure(line, bold, pixelSize, w, h) || static_cast<float>(w) <= widthPixels;
  };
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      std::string candidate = line.empty() ? word : line + " " + word;
      // An empty line takes its word unmeasured, so a word wider than the rectangle stays whole on
      // its own line.
      if (line.empty() || fits(candidate)) {
        line = candidate;
      } else {
        shown_ += line + "\n";
        line = word;
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    shown_ += line;
    if (nl == std::string::npos) break;
    shown_ += "\n";
    start = nl + 1;
  }
  return shown_;
}

bool UIText::meshBounds(Rect& local) const {
  RectTransform* rt = rectTransform();
  if (!rt || drawnText_ != text || drawnSize_ != fontSize || drawnAlignment_ != alignment) return false;
  Rect r = rt->rect();
  if (r != drawnRect_) return false;
  // Lines can stick out of the rectangle, so the result is the union of both: 0..100 and -10..110
  // give -10..110.
  float x0 = std::min(r.x, drawnQuad_.x), y0 = std::min(r.y, drawnQuad_.y);
  float x1 = std::max(r.x + r.w, drawnQuad_.x + drawnQuad_.w), y1 = std::max(r.y + r.h, drawnQuad_.y + drawnQuad_.h);
  local = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void UIText::populateMesh(UIMesh& mesh, float pixelsPerUnit) {
  RectTransform* rt = rectTransform();
  // No positive font size equals -1, so after an early return below meshBounds answers false.
  drawnSize_ = -1;
  if (!rt || text.empty() || !(fontSize > 0) || !(pixelsPerUnit > 0)) {
    texture_.reset();
    return;
  }
  Rect r = rt->rect();
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  // The enum runs row by row, three columns each: MiddleRight is 5, so column 2 and row 1.
  int a = static_cast<int>(alignment);
  int column = a % 3, row = a / 3;
  if (wrap && r.w > 0) {
    wrapped(pixelSize, r.w * pixelsPerUnit);
  } else {
    shown_ = text;
  }
  texture_ = TextCache::global().get(shown_, bold, pixelSize, column);
  if (!texture_) return;
  float w = static_cast<float>(texture_->width()) / pixelsPerUnit;
  float h = static_cast<float>(texture_->height()) / pixelsPerUnit;
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
  float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5f : r.y;
  mesh.addRect(texture_.get(), {x, y, w, h}, {0, 0, 1, 1}, Color32::from(drawColor()));
  drawnText_ = text;
  drawnSize_ = fontSize;
  drawnAlignment_ = alignment;
  drawnRect_ = r;
  drawnQuad_ = {x, y, w, h};
}

}  // namespace vb
