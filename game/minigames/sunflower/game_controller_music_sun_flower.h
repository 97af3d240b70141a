#pragma once
// The singing sunflower: a flower with a face among its petals, with its own
// music. A petal pulled outwards stretches a little with the finger and tears
// off once pulled far enough, flying off the way it was pulled; a swipe knocks
// petals off from the centre outwards; a tap on the face drops the first or
// the last petal left. Each lost petal makes a face with a voice line (one at
// a time); when every petal is gone they all grow back one after another. It
// never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Petal;
class SkeletonAnimation;

class GameControllerMusicSunFlower : public MinigameBaseController {
  VB_COMPONENT(GameControllerMusicSunFlower, MinigameBaseController)
 public:
  // Its children are the petals, in petal order.
  Handle<Object> petalsContainer;
  // Finger travel (world units) at which a held petal tears off.
  float distanceOfSlice = 0.5f;
  // Half-width (degrees) of the outward arc a held petal can be torn in.
  float angleRange = 90;
  // Voice lines of the three faces.
  std::vector<AudioClipRef> sunFlowerAngryClips;
  std::vector<AudioClipRef> sunflowerBounceClips;
  std::vector<AudioClipRef> sunflowerStarEyesClips;
  // The face: "idle", "angry", "tongue", "stars-eyes".
  Handle<SkeletonAnimation> sunFlower;
  // The minigame's music.
  Handle<AudioSource> backgroundAudioSource;
  AudioClipRef tearPetalClip;
  AudioClipRef spawnPetalClip;
  // The flower's centre.
  Handle<Object> startPetalsOrigin;

  // Where the held petal's finger began.
  Vec2 startTouchPosition;
  // The held petal's tearing arc: x the upper, y the lower bound, degrees in [0, 360).
  Vec2 rangeInAngle;
  // The petal of each child of petalsContainer.
  std::vector<Petal*> petals;
  // The held petal; -1 for none.
  int indexOfTouch = -1;
  bool ableInDistance = false;
  bool ableInAngle = false;
  // A face is showing.
  bool isAnimated = false;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The first petal on the flower under a world point; -1 for none.
  int whoOverlaps(Vec2 touchPosition) const;
  // Tears a petal off, pushed towards `angle` (degrees) unless it is 0.
  void cutPetal(int index, float angle);
  // Direction from one point to another, degrees in [0, 360).
  static float fixedAngle(Vec2 from, Vec2 to);
  // (cos a, sin a) x 57.29578 x force, with a the angle in radians.
  static Vec2 forceInAngle(float force, float angle);
  // Whether a direction (degrees) lies in the held petal's arc.
  bool inArc(float angle) const;

  // Timed sequences.
  Routine doPetalFade(int index);
  Routine changeFace();
  Routine growPetals();

  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

 protected:
  void onCreate() override;

 private:
  Petal* petal(int index) const;
  Vec2 centre() const;
  void springBack(Petal& p, float seconds);
  void setFace(const char* name, bool loop);
};

}  // namespace vb
