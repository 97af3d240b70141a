#pragma once
// Drives the text component beside it (a UI text, else a world text) with the
// manager's text for nameID, following language changes.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {
class UIText;
class TextRenderer;
}  // namespace vb

namespace vb::Model {

class MultilanguageText : public Component {
  VB_COMPONENT(MultilanguageText, Component)
 public:
  // The text identifier in the text table.
  std::string nameID;

  // Replaces every backslash-n pair with a line break and sets the driven text.
  void updateText(const std::string& text);
  // The UI text driven, if that is what the object has.
  UIText* uiText() const { return uiText_.get(); }
  // The world text driven, when the object has no UI text.
  TextRenderer* worldText() const { return worldText_.get(); }

  void onStart() override;
  void onDestroy() override;

 private:
  Handle<UIText> uiText_;
  Handle<TextRenderer> worldText_;
  bool registered_ = false;
};

}  // namespace vb::Model
