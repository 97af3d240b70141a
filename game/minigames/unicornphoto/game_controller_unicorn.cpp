/*
 * Plays the pet's animations with their sounds, and takes photos of a framed part of the screen. A
 * shot runs flash and Capture side by side: Capture waits out the flash, copies the pixels between
 * two marker objects into a texture and shows it in a preview that closes itself after a while.
 * The pet's sound sequences and the photo are separate routines, so changing the animation does
 * not disturb a photo on its way.
 */
#include "game/minigames/unicornphoto/game_controller_unicorn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace vb {

VB_REFLECT(GameControllerUnicorn) {
  r.field("petAnimator", &GameControllerUnicorn::petAnimator)
      .field("panel", &GameControllerUnicorn::panel)
      .field("flashGameCamera", &GameControllerUnicorn::flashGameCamera)
      .field("imagePhotoInstaPreview", &GameControllerUnicorn::imagePhotoInstaPreview)
      .field("photoPreviewWrapper", &GameControllerUnicorn::photoPreviewWrapper)
      .field("minTransformPhotoArea", &GameControllerUnicorn::minTransformPhotoArea)
      .field("maxTransformPhotoArea", &GameControllerUnicorn::maxTransformPhotoArea)
      .field("openPreviewButton", &GameControllerUnicorn::openPreviewButton)
      .field("audioClipFlashEffect", &GameControllerUnicorn::audioClipFlashEffect)
      .field("audioAnimationMilk", &GameControllerUnicorn::audioAnimationMilk)
      .field("audioAnimationdonut", &GameControllerUnicorn::audioAnimationdonut)
      .field("audioAnimationGlasses", &GameControllerUnicorn::audioAnimationGlasses)
      .method("PlayPetAnimation", &GameControllerUnicorn::PlayPetAnimation)
      .method("shootGameCamera", &GameControllerUnicorn::shootGameCamera)
      .method("closePreview", &GameControllerUnicorn::closePreview)
      .method("cancelAutoClosePreview", &GameControllerUnicorn::cancelAutoClosePreview)
      .method("Capture", &GameControllerUnicorn::Capture)
      .method("donut", &GameControllerUnicorn::donut)
      .method("glasses", &GameControllerUnicorn::glasses);
}

namespace {
// A whole flash lasts 0.3 seconds, and Capture derives its wait from the same constant.
constexpr float kFlashStep = 0.15f;  // seconds to white, then seconds back to clear
constexpr float kPhotoPixelsPerUnit = 10;
}  // namespace

void GameControllerUnicorn::onCreate() {
  require(petAnimator, "petAnimator");
  require(flashGameCamera, "flashGameCamera");
  require(imagePhotoInstaPreview, "imagePhotoInstaPreview");
  require(photoPreviewWrapper, "photoPreviewWrapper");
  require(minTransformPhotoArea, "minTransformPhotoArea");
  require(maxTransformPhotoArea, "maxTransformPhotoArea");
}

void GameControllerUnicorn::Init() {
  if (Object* buttons = panel.get()) buttons->setActive(true);
  showMinigame();
  PlayPetAnimation("normal");
}

void GameControllerUnicorn::Exit() {
  // A preview left open (its close cancelled) must not greet the next visit.
  closePreview();
  if (SpriteRenderer* light = flashGameCamera.get()) {
    // A flash still fading would otherwise go on changing the colour after it is cleared here.
    Tween::killTweensOf(*light);
    light->color = Color{1, 1, 1, 0};
    light->object().setActive(false);
  }
  hideMinigame();
  if (Object* buttons = panel.get()) buttons->setActive(false);
}

void GameControllerUnicorn::PlayPetAnimation(const std::string& animationName) {
  // The photo on its way (Capture) is not the pet's business: only the sound sequences stop.
  stopRoutine("donut");
  stopRoutine("glasses");
  // Time 0 starts the animation from its beginning, even when the pet is already in that state.
  if (Animator* pet = petAnimator.get()) pet->play(animationName, pet->layerIndex(kLayer), 0);
  // Milk needs a single sound; donut and glasses have timed ones and so run as routines. Other
  // names, such as "normal", play no sound.
  if (animationName == "milk")
    playAudioClip(audioAnimationMilk);
  else if (animationName == "donut")
    startRoutine(donut(), "donut");
  else if (animationName == "glasses")
    startRoutine(glasses(), "glasses");
}

// The sound comes three times: at 0, 1 and 2.2 seconds.
Routine GameControllerUnicorn::donut() {
  playAudioClip(audioAnimationdonut);
  co_await wait(1);
  playAudioClip(audioAnimationdonut);
  co_await wait(1.2f);
  playAudioClip(audioAnimationdonut);
}

// The sound starts after 1 second and is cut off at 2.5. PlayPetAnimation stops this routine
// first, so its late stop cannot silence the sound of the next animation.
Routine GameControllerUnicorn::glasses() {
  co_await wait(1);
  playAudioClip(audioAnimationGlasses);
  co_await wait(1.5f);
  if (AudioSource* source = audioSource.get()) source->stop();
}

void GameControllerUnicorn::shootGameCamera() {
  flash();
  playAudioClip(audioClipFlashEffect);
  startRoutine(Capture(), "Capture");
}

void GameControllerUnicorn::flash() {
  SpriteRenderer* light = flashGameCamera.get();
  if (!light) return;
  // With a second shot during a flash, the old tweens would compete with the new ones for the same
  // colour.
  Tween::killTweensOf(*light);
  light->object().setActive(true);
  // The callback runs after the fade, when the renderer may be gone; the handle lets it check.
  Handle<SpriteRenderer> kept(light);
  Sequence::create()
      .append(Tween::colorTo(*light, Color{1, 1, 1, 1}, kFlashStep))
      .append(Tween::colorTo(*light, Color{0, 0, 0, 0}, kFlashStep))
      .appendCallback([kept] {
        if (SpriteRenderer* s = kept.get()) s->object().setActive(false);
      });
}

Routine GameControllerUnicorn::Capture() {
  // Lets the flash fade first, so that its white is not in the picture.
  co_await wait(2 * kFlashStep);
  // The pixels are read from a drawn frame, so the copy waits until this one is finished. The
  // preview is switched on after that point and does not cover the pet in the picture.
  co_await endOfFrame();
  if (Object* wrapper = photoPreviewWrapper.get()) wrapper->setActive(true);
  takePicture();
  if (Object* button = openPreviewButton.get()) button->setActive(true);
  // The delayed call goes by name, which is how cancelAutoClosePreview can call it off.
  invoke("closePreview", kPreviewSeconds);
}

// Turns the two markers' world positions into a pixel rectangle, and returns false if there is no
// camera or marker, or if no whole pixel is left.
bool GameControllerUnicorn::measurePhotoArea() {
  Camera* camera = Camera::main();
  Object* low = minTransformPhotoArea.get();
  Object* high = maxTransformPhotoArea.get();
  if (!camera || !low || !high) return false;
  Vec3 a = camera->worldToScreen(low->transform().position());
  Vec3 b = camera->worldToScreen(high->transform().position());
  // Whole pixels inside the screen; the corners may come in either order.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // On a screen 1000 wide, corners at x 812.6 and 207.9 give 207 to 812, a width of 605. A corner
  // at -40 becomes 0.
  float x0 = std::clamp(std::floor(std::min(a.x, b.x)), 0.0f, w),
        x1 = std::clamp(std::floor(std::max(a.x, b.x)), 0.0f, w);
  float y0 = std::clamp(std::floor(std::min(a.y, b.y)), 0.0f, h),
        y1 = std::clamp(std::floor(std::max(a.y, b.y)), 0.0f, h);
  minPointPhotoArea = {x0, y0, 0};
  maxPointPhotoArea = {x1, y1, 0};
  sizePhotoArea = maxPointPhotoArea - minPointPhotoArea;
  // A frame wholly beyond one edge has both corners clamped to that edge, so its size is 0 and it
  // is refused.
  return sizePhotoArea.x >= 1 && sizePhotoArea.y >= 1;
}

void GameControllerUnicorn::takePicture() {
  // On failure the preview keeps the picture it had.
  if (!measurePhotoArea()) {
    logWarning("the photo frame is off the screen; no picture");
    return;
  }
  RenderSystem* render = world().system<RenderSystem>();
  const int w = static_cast<int>(sizePhotoArea.x), h = static_cast<int>(sizePhotoArea.y);
  std::vector<std::uint8_t> rgba;
  if (!render ||
      !render->readPixels(static_cast<int>(minPointPhotoArea.x), static_cast<int>(minPointPhotoArea.y), w, h, rgba)) {
    logWarning("no drawn frame to copy; no picture");
    return;
  }
  // Each pixel takes four bytes with alpha last, so the loop sets bytes 3, 7, 11 and so on. Any
  // transparency in the frame would otherwise show through the preview.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // an opaque RGB picture
  // The previous picture goes with its sprite when the preview takes the new one.
  screenCap = Texture::fromPixels(w, h, rgba.data());
  if (UIImage* image = imagePhotoInstaPreview.get()) {
    image->sprite = Sprite::fromTexture(screenCap, {}, {0.5f, 0.5f}, kPhotoPixelsPerUnit, "photo");
    // The photo's shape follows the marked area, so it is fitted into the preview without
    // stretching.
    image->preserveAspect = true;
  }
}

// Only hides the preview; the picture stays in screenCap and in the image.
void GameControllerUnicorn::closePreview() {
  if (Object* wrapper = photoPreviewWrapper.get()) wrapper->setActive(false);
}

// Keeps the preview open until closePreview is called directly, as Exit does.
void GameControllerUnicorn::cancelAutoClosePreview() { cancelInvoke("closePreview"); }

}  // namespace vb
