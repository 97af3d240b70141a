#pragma once
// Text on a canvas: lines split on "\n" (and, with wrap, where a word would
// cross the rectangle's right edge), placed in the rectangle by the alignment.
// The font size is in canvas units; the glyphs are rasterised at the size they
// appear on screen.
#include <memory>
#include <string>

#include "engine/ui/ui_graphic.h"

namespace vb {

class Texture;

// Where the block of lines sits in the rectangle, and how lines align in it.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class UIText : public UIGraphic {
  VB_COMPONENT(UIText, UIGraphic)
 public:
  // The text; "\n" starts a new line.
  std::string text;
  // Size of the font in canvas units.
  float fontSize = 14;
  // The bold face instead of the regular one.
  bool bold = false;
  // Placement of the lines in the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Break lines between words so that they fit the rectangle's width.
  bool wrap = true;

  void populateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  // The rectangle and the last drawn lines, while the text and its settings are unchanged.
  bool meshBounds(Rect& local) const override;
  // The lines as last drawn (after wrapping).
  const std::string& shownText() const { return shown_; }

 private:
  const std::string& wrapped(int pixelSize, float widthPixels);

  std::shared_ptr<Texture> texture_;  // kept alive until drawn
  std::string shown_;
  // What the last draw was made from, and the rectangle its lines covered.
  std::string drawnText_;
  float drawnSize_ = -1;
  TextAnchor drawnAlignment_ = TextAnchor::UpperLeft;
  Rect drawnRect_, drawnQuad_;
  std::string wrapSource_;
  int wrapSize_ = 0;
  float wrapWidth_ = -1;
  bool wrapBold_ = false;
};

}  // namespace vb
