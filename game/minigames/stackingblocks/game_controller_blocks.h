#pragma once
// A building toy: block characters with eyes lie on the floor; fingers (several
// at once) drag them and stack them. While any finger is down every block looks
// at a shared target that follows the lowest finger id that is down. No goal,
// no completion.
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Block;
class Collider;
class TouchHandler;

class GameControllerBlocks : public MinigameBaseController {
  VB_COMPONENT(GameControllerBlocks, MinigameBaseController)
 public:
  // Finger ids 0 to 9 and the mouse's 10; other ids are ignored.
  static constexpr int kFingers = 11;

  // Every block of the scene.
  std::vector<Handle<Block>> blocks;
  // What every block looks at while a finger is down.
  Handle<Object> eyesTransform;
  AudioClipRef grabClip;
  AudioClipRef dropClip;
  // What the last touch began on; none for nothing.
  Handle<Collider> touchOn;
  Handle<TouchHandler> touchHandler;
  // The controller's own sound source.
  Handle<AudioSource> Audio;
  // Which finger ids are down.
  std::array<bool, kFingers> fingerDown{};

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Plays a clip once on the controller's source.
  void PlaySound(const AudioClipRef& clip);
  // The lowest finger id that is down; -1 when none.
  int lowestFingerDown() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchStationary(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);
  static bool inTable(int fingerId) { return fingerId >= 0 && fingerId < kFingers; }
  void moveEyesTarget(int fingerId, Vec2 point);
};

}  // namespace vb
