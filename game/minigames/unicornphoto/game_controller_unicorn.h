#pragma once
// The pet unicorn's photo shoot: buttons make the pet drink milk, eat a donut,
// put on sunglasses or dance; the camera button flashes, copies the screen
// inside the photo frame into a picture and shows it in a preview for a moment.
// It never completes.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Animator;
class SpriteRenderer;
class Texture;
class UIImage;

class GameControllerUnicorn : public MinigameBaseController {
  VB_COMPONENT(GameControllerUnicorn, MinigameBaseController)
 public:
  // Layer of petAnimator whose states the buttons play.
  static constexpr const char* kLayer = "Default";
  // Seconds the preview stays open by itself.
  static constexpr float kPreviewSeconds = 1.5f;

  // The pet: states "normal", "milk", "donut", "glasses" and others on the layer "Default".
  Handle<Animator> petAnimator;
  // The minigame's buttons.
  Handle<Object> panel;
  // Full-screen flash.
  Handle<SpriteRenderer> flashGameCamera;
  // Shows the picture.
  Handle<UIImage> imagePhotoInstaPreview;
  // The preview frame.
  Handle<Object> photoPreviewWrapper;
  // Bottom-left and top-right corners of the photo frame in the world.
  Handle<Object> minTransformPhotoArea;
  Handle<Object> maxTransformPhotoArea;
  // Shown once a picture exists.
  Handle<Object> openPreviewButton;
  // The shutter and the sounds of three of the pet's animations.
  AudioClipRef audioClipFlashEffect;
  AudioClipRef audioAnimationMilk;
  AudioClipRef audioAnimationdonut;
  AudioClipRef audioAnimationGlasses;

  // The photo area in screen pixels (origin bottom-left), as of the last photo.
  Vec3 minPointPhotoArea;
  Vec3 maxPointPhotoArea;
  Vec3 sizePhotoArea;
  // The picture of the last photo, opaque RGB; none before the first.
  std::shared_ptr<Texture> screenCap;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Plays a state of the pet from its start, with its sound.
  void PlayPetAnimation(const std::string& animationName);
  // Flash, shutter sound, then the photo.
  void shootGameCamera();
  void closePreview();
  // The preview then stays until closed.
  void cancelAutoClosePreview();

  // Timed sequences, started and stopped by their names.
  // Copies the frame's area once the flash is over and the frame is drawn, and shows it.
  Routine Capture();
  // Three bites.
  Routine donut();
  // The glasses go on with a sound.
  Routine glasses();

  // The photo area of the current screen: the corners through the main camera, clipped
  // to the screen. False when nothing of it is on screen.
  bool measurePhotoArea();

 protected:
  void onCreate() override;

 private:
  void flash();
  void takePicture();
};

}  // namespace vb
