#pragma once
// The intro's loader: some seconds into the video it shows an animated
// "Loading" text and loads the next scene in the background, which replaces the
// start scene by itself once loaded.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/sched/routine.h"

namespace vb {

class UIText;

class LoadIntro : public Component {
  VB_COMPONENT(LoadIntro, Component)
 public:
  // Name of the scene to load after the intro.
  std::string scene;
  // The "Loading" text.
  Handle<UIText> LoadingText;

  // The intro video has reached its end.
  bool isVideoLoaded = false;

  // Waits 5.75 s, starts the text, waits 0.5 s, loads `scene` and waits for the load or the video's end.
  Routine LoadNewScene();
  // Darkens the text over 1 s and cycles "Loading", "Loading.", "Loading..", "Loading..." every 0.2 s.
  Routine LoadingAnimation();
};

}  // namespace vb
