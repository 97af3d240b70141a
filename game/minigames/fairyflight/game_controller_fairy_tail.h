#pragma once
// The fairy flight: a fairy stands on a launcher with a pull cord. The child
// grabs the cord and lets go; the faster the pull, the higher she is shot up.
// While she flies the camera zooms out and follows her height; tilting the
// device or holding a finger to one side steers her, and she collects a trail
// of stars. Falling back, the camera zooms in, she is guided back over the
// launcher and lands. A pointing hand shows the pull after 5 s at rest. The
// minigame never completes; its exit control fades back to the menu.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Animator;
class AudioSource;
class Body2D;
class BoxCollider2D;
class Camera;
class FollowCamera;
class Game;
class SkeletonAnimation;
class StarPoint;

class GameControllerFairyTail : public MinigameBaseController {
  VB_COMPONENT(GameControllerFairyTail, MinigameBaseController)
 public:
  // Largest and smallest launch force.
  static constexpr float MAXFORCE = 1050;
  static constexpr float MINFORCE = 300;
  // Camera half-height at rest and while flying (world units).
  static constexpr float STARTORTHOSIZE = 6.22f;
  static constexpr float FLYTORTHOSIZE = 14;
  // Steering gain and the cap on horizontal speed.
  static constexpr float FAIRYFORCE = 20;

  // The hub, to go back to the menu; the controller's parent's when not set.
  Handle<Game> game;
  // The overlay with the state "fade".
  Handle<Animator> fade;
  // The scene camera; the main camera when not set.
  Handle<Camera> camera;
  // The hub's phone frame, hidden while this minigame runs; the hub's own when not set.
  Handle<Object> phoneCase;
  // The star trails; each one's children are StarPoints. One is shown at a time.
  std::vector<Handle<Object>> starsRastro;
  // The pointing hand of the hint.
  Handle<Object> handTutorial;
  // The camera's follow target; its y tracks the fairy.
  Handle<Object> follower;
  // Height below which a falling fairy is guided back over the launcher.
  Handle<Object> normalizePosition;
  // The fairy: "idle", "flying", "descending".
  Handle<SkeletonAnimation> fairy;
  // The fairy's body: static at rest, dynamic in flight.
  Handle<Body2D> fairyRigidbody;
  // The camera-follow helper; the one on the camera (made there when it has none) when not set.
  Handle<FollowCamera> followCamera;
  // The pull cord's grip.
  Handle<BoxCollider2D> ropeCollider;
  // The launch cheer and the landing sound, on the controller's own source.
  AudioClipRef wohoo;
  AudioClipRef land;
  // Launch spring, rising whoosh, falling wind.
  Handle<AudioSource> boing;
  Handle<AudioSource> rise;
  Handle<AudioSource> air;
  // The lowest the follow camera goes (world y), so that the launcher stays low on the screen.
  float cameraLowestY = 0;

  // The stars of each trail, in child order.
  std::vector<std::vector<Handle<StarPoint>>> rastroContent;
  // The controller's own sound source.
  Handle<AudioSource> Audio;
  Vec3 cameraStartPosition, startFairyPosition, startRopePosition, startHandPosition;
  // Where the guided descent began.
  Vec3 startLerpPosition;
  // Where the pull began, and the latest touch (the steering target).
  Vec2 startRopeTouch, tapPosition;
  // Height of the guided descent.
  float originalDistance = 0;
  // Pull speed of the last launch (world units per second).
  float swipeVelocity = 0;
  // Cord x minus touch x at the start of the pull.
  float deltaPosXRope = 0;
  // Rightmost cord position of this pull.
  float ropeMaxXPos = 0;
  // Seconds since the pull began.
  float timePulling = 0;
  // Horizontal flight bounds.
  float maxX = 0, minX = 0;
  // The trail on show.
  int lastIndex = 0;
  bool isPulling = false, isTaping = false, isFlying = false, isFalling = false, doNormalize = false;
  // Which animation phase has been entered.
  bool idleStatus = true, flyingStatus = false, fallingStatus = false;
  // The falling wind has begun.
  bool isfalling = false;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Launches the fairy with an upward force.
  void doFairyMagic(float flyForce);
  // For the exit control: fades out and goes back to the menu.
  void exitFade();
  // The launch force of a pull of `distance` world units over `seconds`: distance / seconds x 30,
  // within MINFORCE and MAXFORCE. A pull with no measured duration counts as lasting one frame.
  float launchForce(float distance, float seconds) const;

  // Timed sequences, by their names.
  // Waits, then plays a clip on the controller's own source.
  Routine playSound(AudioClipRef clip, float time);
  // After 5 s at rest the hand shows the pull, over and over.
  Routine startTutorial();
  // The fade, then the menu.
  Routine starFade();

  // The controller's own dispatcher's reports (finger id, world point).
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // The world x of the screen's top-right corner.
  float screenRightX() const;
  // Shows a trail picked at random; with `resetShown`, the trail that was on show is reset first.
  void changeTrail(bool resetShown);
  void resetTrail(int index);
  void restartTutorial();
  void hideHand();
  void setAnimation(const char* name);
  Camera* cam() const;
};

}  // namespace vb
