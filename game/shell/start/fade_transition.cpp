/*
 * Drives a full-screen cover whose second half depends on isLocal. Once covered, alpha rests at 1
 * until something turns fadeDir to -1: a scene load for a scene fade, forceFadeIn() for a local
 * one. At 0 the scene fade destroys its object, while the local one hides and can be begun again.
 */
#include "game/shell/start/fade_transition.h"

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
constexpr float kStartAlpha = 0.01f;  // above 0 so that the fade does not count as finished at once
}

VB_REFLECT(FadeTransition) {
  r.field("fadeOutTexture", &FadeTransition::fadeOutTexture)
      .field("fadeSpeed", &FadeTransition::fadeSpeed)
      .field("isLocal", &FadeTransition::isLocal)
      .field("drawDepth", &FadeTransition::drawDepth)
      .method("BeginFade", &FadeTransition::BeginFade)
      .method("forceFadeIn", &FadeTransition::forceFadeIn);
}

void FadeTransition::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  overlay_ = Handle<UIImage>(makeFadeOverlay(object(), fadeOutTexture, drawDepth));
  setFadeOverlayAlpha(overlay_.get(), alpha);
  object().setActive(false);
}

bool FadeTransition::BeginFade() {
  if (isActive) return false;
  if (firstEnable_) {
    // Never shown yet: set up here so that showing does not hide it again.
    firstEnable_ = false;
    overlay_ = Handle<UIImage>(makeFadeOverlay(object(), fadeOutTexture, drawDepth));
  }
  object().setActive(true);
  isActive = true;
  alpha = kStartAlpha;
  // Only a local fade needs this reset, since a scene fade is destroyed after its single run.
  if (isLocal) {
    isComplete = false;
    fadeDir = 1;
  }
  setFadeOverlayAlpha(overlay_.get(), alpha);
  return true;
}

void FadeTransition::forceFadeIn() {
  // Has no effect on a scene fade, which waits for onSceneLoaded.
  if (isLocal) fadeDir = -1;
}

void FadeTransition::onUpdate() {
  // The overlay advances once a frame, so fadeSpeed is alpha per second.
  alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDir) * world().time().deltaTime, 0.0f, 1.0f);
  setFadeOverlayAlpha(overlay_.get(), alpha);
  if (alpha == 1 && !isComplete) {
    // Must come before the callback, which may replace the scene; the whole root is kept because
    // the fade can sit below other objects.
    if (!isLocal) world().keepAcrossLoads(*object().root());
    // Alpha stays at 1 while the fade waits, so without this the callback would run every frame.
    isComplete = true;
    if (fadeOutCallback) fadeOutCallback();
  }
  if (alpha == 0 && isActive) {
    if (!isLocal) {
      object().destroy();
    } else {
      isActive = false;
      object().setActive(false);
      if (fadeCompleteCallback) fadeCompleteCallback();
    }
  }
}

void FadeTransition::onSceneLoaded(const std::string&) {
  if (!isLocal) fadeDir = -1;
}

}  // namespace vb
