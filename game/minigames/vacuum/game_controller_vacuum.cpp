/*
 * Sets the minigame up, tears it down and makes its short-lived sounds and puffs. Creation records
 * the rest poses of the layers, clouds and vacuum; Init puts them back, then starts the vacuum,
 * the spawner and the endless cloud tweens, which Exit has to stop. Creatures call back into
 * PlaySfx, CreateParticle and countSwallowed, and each effect is a copy of a template under
 * fxParent that is removed after a set time.
 */
#include "game/minigames/vacuum/game_controller_vacuum.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/minigames/vacuum/enemy_spawn.h"
#include "game/minigames/vacuum/vacuum.h"

namespace vb {

VB_REFLECT(GameControllerVacuum) {
  r.field("vacuumObj", &GameControllerVacuum::vacuumObj)
      .field("parallaxTransforms", &GameControllerVacuum::parallaxTransforms)
      .field("dustClouds", &GameControllerVacuum::dustClouds)
      .field("vacuumDustCloud", &GameControllerVacuum::vacuumDustCloud)
      .field("sfxPrefab", &GameControllerVacuum::sfxPrefab)
      .field("fxParent", &GameControllerVacuum::fxParent)
      .field("clips", &GameControllerVacuum::clips)
      .field("enemyClips", &GameControllerVacuum::enemyClips)
      .field("suckParticle", &GameControllerVacuum::suckParticle);
}

namespace {
constexpr float kCloudScale = 0.75f;       // the room's clouds breathe to this scale
constexpr float kCloudTime = 1;            // seconds, each way
constexpr float kVacuumCloudScale = 0.9f;  // the vacuum's cloud breathes to this scale
constexpr float kVacuumCloudTime = 1.25f;  // seconds, each way
constexpr float kPulseTime = 0.1f;         // seconds, each way
constexpr float kPuffLife = 1;             // seconds
constexpr float kMinPitch = 0.8f, kMaxPitch = 1.2f;

// Restoring the rest scale before the tween matters on a second Init, which would otherwise
// breathe from wherever the last tween stopped. The scale is an absolute target, not a factor of
// rest: a room cloud resting at 1 swings between 1 and 0.75.
void breathe(Object* cloud, Vec3 rest, float scale, float seconds) {
  if (!cloud) return;
  Transform& t = cloud->transform();
  Tween::killTweensOf(t);
  t.setLocalScale(rest);
  Tween::scaleTo(t, {scale, scale, rest.z}, seconds).loops(kInfiniteLoops, LoopType::Yoyo);
}
}  // namespace

void GameControllerVacuum::onCreate() {
  parallaxInitPos.clear();
  // An empty entry still gets a placeholder, so index i means the same object in both lists.
  for (const auto& layer : parallaxTransforms)
    parallaxInitPos.push_back(layer ? layer->transform().position() : Vec3{});
  cloudScales_.clear();
  for (const auto& cloud : dustClouds) cloudScales_.push_back(cloud ? cloud->transform().localScale() : Vec3{1, 1, 1});
  if (Object* cloud = vacuumDustCloud.get()) vacuumCloudScale_ = cloud->transform().localScale();
  if (Object* v = require(vacuumObj, "vacuumObj")) vacuumStart_ = v->transform().position();
  require(sfxPrefab, "sfxPrefab");
  require(fxParent, "fxParent");
  require(suckParticle, "suckParticle");
  // Only reported: PlaySfx checks the index again and stays silent for a clip that is absent.
  if (clips.size() < 2) logError("needs two 'clips' (the cry and the gulp), not " + std::to_string(clips.size()));
}

void GameControllerVacuum::Init() {
  showMinigame();
  swallowed = 0;
  for (std::size_t i = 0; i < parallaxTransforms.size() && i < parallaxInitPos.size(); ++i)
    if (Object* layer = parallaxTransforms[i].get()) layer->transform().setPosition(parallaxInitPos[i]);
  vacuum = object().getComponentInChildren<Vacuum>(true);
  enemySpawn = object().getComponentInChildren<EnemySpawn>(true);
  if (Vacuum* v = vacuum.get()) {
    v->object().setActive(true);
    v->setEnabled(true);
    Transform& t = v->transform();
    // A pulse still running from a swallow would go on writing the scale and undo the reset below.
    Tween::killTweensOf(t);
    t.setLocalScale({VACUUM_SCALE, VACUUM_SCALE, t.localScale().z});
    t.setPosition(vacuumStart_);
    v->Init();
  } else {
    logError("no Vacuum in the minigame");
  }
  if (EnemySpawn* spawn = enemySpawn.get())
    spawn->Init();
  else
    logError("no EnemySpawn in the minigame");
  for (std::size_t i = 0; i < dustClouds.size() && i < cloudScales_.size(); ++i)
    breathe(dustClouds[i].get(), cloudScales_[i], kCloudScale, kCloudTime);
  breathe(vacuumDustCloud.get(), vacuumCloudScale_, kVacuumCloudScale, kVacuumCloudTime);
}

void GameControllerVacuum::Exit() {
  hideMinigame();
  // Creatures already in the room are not removed here; the next Init clears those left.
  if (EnemySpawn* spawn = enemySpawn.get()) spawn->Stop();
  for (const auto& cloud : dustClouds)
    if (cloud) Tween::killTweensOf(cloud->transform());
  if (Object* cloud = vacuumDustCloud.get()) Tween::killTweensOf(cloud->transform());
}

void GameControllerVacuum::countSwallowed() {
  if (++swallowed % 10 == 0) Log::info(logPrefix() + std::to_string(swallowed) + " dust creatures swallowed");
}

void GameControllerVacuum::PlaySfx(Sfx sfx) {
  Object* prefab = sfxPrefab.get();
  if (!prefab) return;
  AudioClipRef clip;
  // EnemyScared has the value 2 but draws from its own list, so it never indexes clips.
  if (sfx == Sfx::EnemyScared) {
    if (!enemyClips.empty())
      clip =
          enemyClips[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(enemyClips.size()) - 1))];
  } else if (static_cast<std::size_t>(sfx) < clips.size()) {
    clip = clips[static_cast<std::size_t>(sfx)];
  }
  if (!clip) return;
  // Played from an object of its own, so the sound is not cut when the creature that asked for it
  // is destroyed.
  Object* copy = instantiate(*prefab, Vec3{0, 0, 0}, 0, fxParent.get());
  copy->setActive(true);
  if (AudioSource* source = copy->getComponent<AudioSource>()) {
    source->pitch = world().random().range(kMinPitch, kMaxPitch);
    source->clip = clip;
    source->play();
  }
  copy->destroy(clip->length());
}

void GameControllerVacuum::CreateParticle(Vec3 position) {
  ParticleSystem* model = suckParticle.get();
  // Without a template the vacuum's pulse is skipped too.
  if (!model) return;
  Object* copy = instantiate(model->object(), position, 0, fxParent.get());
  if (Object* v = vacuumObj.get()) {
    Transform& t = v->transform();
    // Catches in quick succession restart the pulse instead of stacking tweens: the scale goes up
    // to 0.85 in 0.1 s, then back to 0.75838 in another 0.1 s.
    Tween::killTweensOf(t);
    const float z = t.localScale().z;
    Tween::scaleTo(t, {VACUUM_PULSE_SCALE, VACUUM_PULSE_SCALE, z}, kPulseTime).onComplete([&t, z] {
      Tween::scaleTo(t, {VACUUM_SCALE, VACUUM_SCALE, z}, kPulseTime);
    });
  }
  static const Color kColours[] = {{1, 0.92f, 0.016f, PARTICLE_OPACITY},
                                   {0.5f, 0.5f, 0.5f, PARTICLE_OPACITY},
                                   {0, 1, 0, PARTICLE_OPACITY},
                                   {0, 0, 0, PARTICLE_OPACITY}};
  if (auto* puff = copy->getComponent<ParticleSystem>()) {
    // The upper bound 3 is the last index of kColours and must change with that list.
    puff->startColor = kColours[world().random().rangeInt(0, 3)];
    puff->palette.clear();
  }
  copy->transform().setLocalScale(1);
  copy->setActive(true);
  if (auto* puff = copy->getComponent<ParticleSystem>()) puff->play();
  copy->destroy(kPuffLife);
}

}  // namespace vb
