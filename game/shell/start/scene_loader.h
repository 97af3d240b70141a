#pragma once
// Start scene with a blinking text: after 1.5 s loads a scene by build index in
// the background; meanwhile the text's alpha rises and falls once every 2 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/sched/routine.h"

namespace vb {

class SpriteRenderer;

class SceneLoader : public Component {
  VB_COMPONENT(SceneLoader, Component)
 public:
  // Build index of the scene to load.
  int scene = 1;
  // The text whose alpha blinks.
  Handle<SpriteRenderer> loadingText;

  // The text blinks (set when first enabled).
  bool loadScene = false;

  // Waits 1.5 s, then loads `scene` in the background until it is done.
  Routine LoadNewScene();
  // The alpha of the blink at engine time `seconds`: 0 to 1 in 1 s, back in 1 s.
  static float blinkAlpha(double seconds);

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  bool firstEnable_ = true;
};

}  // namespace vb
