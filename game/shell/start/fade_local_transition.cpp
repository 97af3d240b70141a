/*
 * Runs a fade there and back without leaving the scene. BeginFade shows the object and onUpdate
 * moves alpha towards 1, flips the direction there, and hides the object again at 0. Both
 * callbacks are raised from onUpdate, at the two ends.
 */
#include "game/shell/start/fade_local_transition.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/image.h"
#include "game/shell/start/fade_overlay.h"

namespace vb {

namespace {
// Above 0, so a first frame with no elapsed time does not meet the finished test.
constexpr float kStartAlpha = 0.1f;
}

VB_REFLECT(FadeLocalTransition) {
  r.field("fadeOutTexture", &FadeLocalTransition::fadeOutTexture)
      .field("fadeSpeed", &FadeLocalTransition::fadeSpeed)
      .field("drawDepth", &FadeLocalTransition::drawDepth)
      .method("BeginFade", &FadeLocalTransition::BeginFade)
      .method("forceFadeIn", &FadeLocalTransition::forceFadeIn);
}

void FadeLocalTransition::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  overlay_ = Handle<UIImage>(makeFadeOverlay(object(), fadeOutTexture, drawDepth));
  isActive = false;
  isFadeComplete = true;
  object().setActive(false);
}

bool FadeLocalTransition::BeginFade() {
  if (isActive) return false;
  if (firstEnable_) {
    // Never shown yet: set up here so that showing does not hide it again.
    firstEnable_ = false;
    overlay_ = Handle<UIImage>(makeFadeOverlay(object(), fadeOutTexture, drawDepth));
  }
  object().setActive(true);
  isActive = true;
  alpha = kStartAlpha;
  isFullFade = false;
  fadeDir = 1;
  isFadeComplete = false;
  setFadeOverlayAlpha(overlay_.get(), alpha);
  return true;
}

void FadeLocalTransition::onUpdate() {
  // At the default 0.8 per second, covering from 0.1 takes 1.125 s and uncovering 1.25 s.
  alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * world().time().deltaTime, 0.0f, 1.0f);
  setFadeOverlayAlpha(overlay_.get(), alpha);
  // The clamp makes alpha land on exactly 1, so the equality holds; isFullFade limits the callback
  // to one call per fade.
  if (alpha == 1 && !isFullFade) {
    isFullFade = true;
    fadeDir = -1;
    if (fadeOutCallback) fadeOutCallback();
  }
  if (alpha == 0 && isActive) {
    isActive = false;
    isFadeComplete = true;
    object().setActive(false);
    // Called last, with isActive already false, so the callback may begin a new fade.
    if (fadeCompleteCallback) fadeCompleteCallback();
  }
}

}  // namespace vb
