#pragma once
// The vacuum: the child steers a vacuum cleaner around a room while little dust
// creatures drift in from the top and the sides. A creature in the suction
// zone turns worried and is drawn in with a gulp; one that touches the nozzle
// cries, shrinks and vanishes in a coloured puff. The vacuum roars while
// creatures are near. Spawning never stops; the minigame never completes.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class EnemySpawn;
class ParticleSystem;
class Vacuum;

// The one-shot sounds, by their index in `clips` (EnemyScared picks from `enemyClips`).
enum class Sfx { EnemyWorried = 0, VacuumGlup = 1, EnemyScared = 2 };

class GameControllerVacuum : public MinigameBaseController {
  VB_COMPONENT(GameControllerVacuum, MinigameBaseController)
 public:
  // Alpha of the swallow puff's colour.
  static constexpr float PARTICLE_OPACITY = 0.35f;
  // The vacuum's scale at rest, and at the top of its pulse.
  static constexpr float VACUUM_SCALE = 0.75838f;
  static constexpr float VACUUM_PULSE_SCALE = 0.85f;

  // The vacuum's scene object (rest scale VACUUM_SCALE).
  Handle<Object> vacuumObj;
  // Background layers put back where they were made at every Init.
  std::vector<Handle<Object>> parallaxTransforms;
  // The two dust clouds of the room, breathing.
  std::vector<Handle<Object>> dustClouds;
  // The dust cloud behind the vacuum, breathing.
  Handle<Object> vacuumDustCloud;
  // Template of a one-shot sound object with an audio source.
  Handle<Object> sfxPrefab;
  // Parent of the sound objects and the puffs.
  Handle<Object> fxParent;
  // The creature's cry at the nozzle (Sfx::EnemyWorried) and the gulp (Sfx::VacuumGlup).
  std::vector<AudioClipRef> clips;
  // The creatures' squeaks (Sfx::EnemyScared), one drawn at random.
  std::vector<AudioClipRef> enemyClips;
  // Template of the swallow puff.
  Handle<ParticleSystem> suckParticle;

  // Found in the minigame's tree at Init.
  Handle<Vacuum> vacuum;
  Handle<EnemySpawn> enemySpawn;
  // Positions of parallaxTransforms when the controller was made.
  std::vector<Vec3> parallaxInitPos;
  // Creatures that reached the nozzle since Init.
  int swallowed = 0;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // A one-shot sound on a copy of sfxPrefab, at a random pitch from 0.8 to 1.2.
  void PlaySfx(Sfx sfx);
  // A puff of a random colour at a world position, and a pulse of the vacuum.
  void CreateParticle(Vec3 position);
  // Counts a creature at the nozzle; every tenth is logged.
  void countSwallowed();

 protected:
  void onCreate() override;

 private:
  std::vector<Vec3> cloudScales_;
  Vec3 vacuumCloudScale_{1, 1, 1};
  Vec3 vacuumStart_;
};

}  // namespace vb
