#pragma once
// A toy hammer: a wooden board shows 3 to 7 nails; a tap on a nail swings the
// hammer at it, and three hits drive it flush with a celebration. A tap on bare
// wood knocks with a puff of smoke. When every nail is in, the board slides up
// out of view while a fresh board with new nails slides in from below. Touches
// are ignored during a stroke, the 0.8 s wait and the 1.5 s slide. The
// minigame never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class ParticleSystem;

class GameControllerHammer : public MinigameBaseController {
  VB_COMPONENT(GameControllerHammer, MinigameBaseController)
 public:
  // A nail needs this many strokes (its states) to be flush; the last state takes no more.
  static constexpr int NAIL_STATES = 4;
  // No two nails of a board stand closer than this (world units).
  static constexpr float MIN_NAIL_DISTANCE = 1.5f;
  // Draws of one nail's place before the board is laid out with the nails placed so far.
  static constexpr int MAX_NAIL_DRAWS = 500;

  // The hammer; its position at Init is where it rests.
  Handle<Object> hammer;
  // Parent of the two boards: child 0 and child 1.
  Handle<Object> background;
  // The nail parents of board 0 and board 1.
  std::vector<Handle<Object>> nailsParent;
  // The nail template: four child states, 0 (sticking out most) to 3 (flush), one shown;
  // each holds a collider object tagged "Nail" whose name carries the state's number plus 1.
  Handle<Object> nail;
  // Markers of the area where nails may stand (in the frame of a board at rest).
  Handle<Object> limitBottomLeft;
  Handle<Object> limitTopRight;
  // Plays the hits.
  Handle<AudioSource> audio;
  AudioClipRef audioClipNailHit;
  AudioClipRef audioClipWoodHit;
  // The celebration's sound.
  Handle<AudioSource> effect;
  // Played at the touch point when a nail goes flush.
  Handle<ParticleSystem> celebrate;
  // Played at a knock on bare wood.
  Handle<ParticleSystem> smoke;
  // Sparks of a hit on a nail.
  Handle<ParticleSystem> fire;

  // Nails on the current board.
  int nailsNumber = 0;
  // Their positions, lowest first.
  std::vector<Vec2> nailPosition;
  // Nails of the current board driven flush.
  int nailCounter = 0;
  // The board in use, 0 or 1.
  int matchId = 0;
  // A stroke is under way; touches are ignored.
  bool isTouched = false;
  // The hammer's rest position, taken at Init.
  Vec3 originPosHammer;
  // The collider the stroke's touch hit; none for bare wood.
  Handle<Object> touchOn;

  void Init() override;
  // The board change: the board in use slides up, the other comes in with new nails.
  void Restart() override;
  void Exit() override;

  // Lays out the nails of board n.
  void startGame(int n);
  // Sets the clip of `audio`, plays it and returns its length.
  float playAudioClip(const AudioClipRef& clip);

  // Waits 0.2 s and switches the touch handler on.
  Routine activeTouch();
  // Touch off, 0.8 s, then the board change.
  Routine restartGame();

  // The touch handler's report of a touch beginning at a world point.
  void touchBegan(int fingerId, Vec2 point);

 protected:
  void onCreate() override;

 private:
  Object* board(int n) const;
  Object* nailParent(int n) const;
  void destroyNails(int n);
  void putBoardsBack();
  void setTouch(bool on);
  // The nail (a child of a nail parent) that holds the hit object; nullptr when none does.
  Object* nailOf(Object* hit) const;
  void strokeOnNail(Object& nailObject, int id, Vec2 point);
  void strokeOnWood(Vec2 point);
  void strokeDone();

  Vec3 restPosition_;
  Vec3 restRotation_;
};

}  // namespace vb
