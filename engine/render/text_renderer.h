#pragma once
// Text in the world (scores, countdowns): lines split on "\n", aligned left,
// centred or right about the object's position, vertically centred. The text is
// rasterised at the size it appears on screen and cached.
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace vb {

// Horizontal alignment of text lines about the object's position.
enum class TextAlignment { Left, Center, Right };

class Texture;

class TextRenderer : public Renderer {
  VB_COMPONENT(TextRenderer, Renderer)
 public:
  // The text; "\n" starts a new line.
  std::string text;
  // Size of the font (its em height) in world units; a line is about 1.2 times this.
  float fontSize = 1;
  // Colour of the glyphs (alpha included).
  Color color = Color::white();
  // Alignment of the lines; also which edge sits at the object's position.
  TextAlignment alignment = TextAlignment::Center;
  // Bold face.
  bool bold = false;

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;

 private:
  std::shared_ptr<Texture> texture_;  // the text as last drawn, kept while shown
};

}  // namespace vb
