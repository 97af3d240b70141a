#pragma once
// A full-screen fade drawn over everything. A scene fade (not local) covers the
// screen, calls back (which loads the next scene), survives the load, uncovers
// the new scene and destroys itself. A local one covers, calls back and waits
// for forceFadeIn() to uncover, then hides.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class Sprite;
class UIImage;

class FadeTransition : public Component {
  VB_COMPONENT(FadeTransition, Component)
 public:
  // Picture drawn over the screen; none draws black.
  std::shared_ptr<Sprite> fadeOutTexture;
  // Alpha change per second.
  float fadeSpeed = 0.8f;
  // Stays in its scene and waits for forceFadeIn() instead of following a scene load.
  bool isLocal = false;
  // Draw depth: lower draws later; -1000 is above everything.
  int drawDepth = -1000;

  // Cover amount, 0..1.
  float alpha = 0;
  // +1 covering, -1 uncovering.
  int fadeDir = 1;
  // A fade is running.
  bool isActive = false;
  // The screen has been fully covered in this fade.
  bool isComplete = false;
  // Called once the screen is covered; may be empty.
  std::function<void()> fadeOutCallback;
  // Called once a local fade has uncovered; may be empty.
  std::function<void()> fadeCompleteCallback;

  // Starts covering; false, changing nothing, while a fade runs.
  bool BeginFade();
  // A local fade starts uncovering.
  void forceFadeIn();
  // Set the callbacks.
  void onFadeOut(std::function<void()> callback) { fadeOutCallback = std::move(callback); }
  void onFadeComplete(std::function<void()> callback) { fadeCompleteCallback = std::move(callback); }
  // The overlay image drawn (made when first enabled).
  UIImage* overlay() const { return overlay_.get(); }

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onSceneLoaded(const std::string& sceneName) override;

 private:
  bool firstEnable_ = true;
  Handle<UIImage> overlay_;
};

}  // namespace vb
