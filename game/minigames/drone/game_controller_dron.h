#pragma once
// A toy drone flown through a playroom with four held arrow buttons: it moves
// at a constant speed, leans into its sideways travel, bumps toys that tumble
// and later go back to their places, and swings a hanging lamp; the camera
// follows it sideways. Its own exit button fades out to the menu. It never
// completes.
#include <vector>

#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Animator;
class AudioSource;
class Body2D;
class FollowCamera;
class Game;
class OnOffButton;
class RespawnInStartPosition;

class GameControllerDron : public MinigameBaseController {
  VB_COMPONENT(GameControllerDron, MinigameBaseController)
 public:
  // Degrees the drone leans while it travels sideways.
  static constexpr float kLean = 20;
  // Seconds the lean takes.
  static constexpr float kLeanSeconds = 0.3f;
  // Motor pitch while moving and at rest.
  static constexpr float kPitchMoving = 1.2f, kPitchStill = 1;

  // The hub, for going back to the menu; the controller's parent's when not set.
  Handle<Game> game;
  // The hub's phone frame; hidden while the drone flies (the hub's own when not set).
  Handle<Object> phoneCase;
  // The drone's room: walls, drone, toys, lamp.
  Handle<Object> dronComponents;
  // Menu particle effects, hidden while the drone flies; may be empty.
  std::vector<Handle<Object>> phoneParticles;
  // The camera follower; the main camera's when not set (one is added there if it has none).
  Handle<FollowCamera> camera;
  // The drone and the hanging lamp.
  Handle<Body2D> dron;
  Handle<Body2D> lamp;
  // The fade overlay, with its state "fade".
  Handle<Animator> fade;
  // The point the camera follows, and its horizontal limits.
  Handle<Object> cameraTarget;
  Handle<Object> targetXMin;
  Handle<Object> targetXMax;
  // Top-left and bottom-right corners of the drone's flight area.
  Handle<Object> dronVertexA;
  Handle<Object> dronVertexB;
  // The toys the drone can knock around.
  std::vector<Handle<RespawnInStartPosition>> elements;
  // The hold-to-move buttons.
  Handle<OnOffButton> upButton;
  Handle<OnOffButton> downButton;
  Handle<OnOffButton> leftButton;
  Handle<OnOffButton> rightButton;
  // Flight speeds, world units per second.
  float xVelocity = 4;
  float yVelocity = 3;
  // The motor's sound.
  Handle<AudioSource> myAudio;

  // The drone's position and the camera follower's, when the controller was created.
  Vec3 dronStartPosition;
  Vec3 cameraStartPosition;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // The exit button: fades out, then back to the menu.
  void exitFade();
  // Timed sequence started by exitFade.
  Routine starFade();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  FollowCamera* follower();
  static bool held(const Handle<OnOffButton>& button);
};

}  // namespace vb
