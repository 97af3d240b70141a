#pragma once
// A fade that stays in its scene: covers the screen, calls back once, uncovers
// by itself and hides. forceFadeIn() turns it back at any time.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class Sprite;
class UIImage;

class FadeLocalTransition : public Component {
  VB_COMPONENT(FadeLocalTransition, Component)
 public:
  // Picture drawn over the screen; none draws black.
  std::shared_ptr<Sprite> fadeOutTexture;
  // Alpha change per second.
  float fadeSpeed = 0.8f;
  // Draw depth: lower draws later; -1000 is above everything.
  int drawDepth = -1000;

  // Cover amount, 0..1.
  float alpha = 0;
  // +1 covering, -1 uncovering.
  int fadeDir = 1;
  // A fade is running.
  bool isActive = false;
  // The screen has been fully covered in this fade (the callback ran).
  bool isFullFade = false;
  // No fade is running, or the last one has uncovered.
  bool isFadeComplete = true;
  // Called once the screen is covered; may be empty.
  std::function<void()> fadeOutCallback;
  // Called once the fade has uncovered; may be empty.
  std::function<void()> fadeCompleteCallback;

  // Starts covering; false, changing nothing, while a fade runs.
  bool BeginFade();
  // Starts uncovering.
  void forceFadeIn() { fadeDir = -1; }
  // Set the callbacks.
  void onFadeOut(std::function<void()> callback) { fadeOutCallback = std::move(callback); }
  void onFadeComplete(std::function<void()> callback) { fadeCompleteCallback = std::move(callback); }
  // True when no fade is running.
  bool isComplete() const { return isFadeComplete; }
  // The overlay image drawn (made when first enabled).
  UIImage* overlay() const { return overlay_.get(); }

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  bool firstEnable_ = true;
  Handle<UIImage> overlay_;
};

}  // namespace vb
