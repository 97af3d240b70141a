#pragma once
// The canvas of a minigame scene: draws it in front of the main camera on top
// of everything, places the home button (child 0) in a corner by the scene's
// shape ("Portrait" or "Landscape" in its name), and gives the main camera the
// matching fitter.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class Canvas;
class Object;
class RectTransform;

// Corner of the home button.
enum class Orientation { Left = 0, Right = 1, Custom = 2 };

class CanvasBaseMinigames : public Component {
  VB_COMPONENT(CanvasBaseMinigames, Component)
 public:
  // Corner of the home button; Custom leaves it as placed.
  Orientation position = Orientation::Left;

  // The canvas of this object.
  Handle<Canvas> myCanvas;
  // The object named "Main Camera".
  Handle<Object> myCam;
  // The rectangle of child 0.
  Handle<RectTransform> homeButton;
  // Name of the active scene when created.
  std::string sceneName;

 protected:
  void onCreate() override;

 private:
  void placeHomeButton();
  void chooseFitter();
};

}  // namespace vb
