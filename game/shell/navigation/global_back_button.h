#pragma once
// The back button of a minigame scene (a UI element with an image under a
// canvas): turns the scene's "scene-home-btn" into a home button and goes back
// to the main scene when its UI button is clicked.
#include "engine/core/component.h"

namespace vb {

class GlobalBackButton : public Component {
  VB_COMPONENT(GlobalBackButton, Component)
 public:
  // The object that becomes a home button.
  static constexpr const char* HOME_BUTTON_NAME = "scene-home-btn";
  // Sorting layer of the parent's canvas.
  static constexpr const char* CANVAS_LAYER = "UI";

  // Back to the main scene behind the loading screen.
  void BackToMainMenu();

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace vb
