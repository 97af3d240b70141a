/*
 * Switches the monster between neutral, eating, happy and a pulled face. EatingAnimation starts a
 * chain of delayed calls through HappyAnimation to IdleAnimation, while HuckAnim ends through
 * DisableHunk. The eating and Hunck flags decide which requests are ignored, and eating takes
 * precedence over the face. Disabling cancels the pending calls and returns to neutral.
 */
#include "game/minigames/pinball/monster_anim_controller.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(MonsterAnimController) {
  r.field("TimeAnimation", &MonsterAnimController::TimeAnimation)
      .field("particleEat", &MonsterAnimController::particleEat)
      .field("audioMonster", &MonsterAnimController::audioMonster)
      .field("audioEating", &MonsterAnimController::audioEating)
      .field("audioHuck", &MonsterAnimController::audioHuck)
      .field("audioHappy", &MonsterAnimController::audioHappy)
      .field("spineMonster", &MonsterAnimController::spineMonster)
      .method("IdleAnimation", &MonsterAnimController::IdleAnimation)
      .method("EatingAnimation", &MonsterAnimController::EatingAnimation)
      .method("HappyAnimation", &MonsterAnimController::HappyAnimation)
      .method("HuckAnim", &MonsterAnimController::HuckAnim)
      .method("DisableHunk", &MonsterAnimController::DisableHunk);
}

namespace {
const char* kBallTag = "Player";
constexpr float kFaceTime = 3;  // seconds
}  // namespace

void MonsterAnimController::onCreate() {
  // A skeleton set in the scene wins; otherwise the one on this object is used, if there is one.
  if (!spineMonster) spineMonster = object().getComponent<SkeletonAnimation>();
}

void MonsterAnimController::play(const char* animation) {
  if (SkeletonAnimation* spine = spineMonster.get()) spine->setAnimation(0, animation, true);
}

// One source plays all the monster's clips, so a new clip replaces the one before it.
void MonsterAnimController::say(const AudioClipRef& clip) {
  AudioSource* source = audioMonster.get();
  if (!source) return;
  source->loop = false;
  source->clip = clip;
  source->play();
}

// Doesn't check Hunck, so a catch interrupts a pulled face. eating stays true through both the
// eating and happy phases, twice TimeAnimation, and further catches in that time are ignored.
void MonsterAnimController::EatingAnimation() {
  if (eating) return;
  say(audioEating);
  if (ParticleSystem* crumbs = particleEat.get()) crumbs->play();
  eating = true;
  play("eating");
  Log::info("MonsterAnimController: eating the ball");
  invoke("HappyAnimation", TimeAnimation);
}

void MonsterAnimController::HappyAnimation() {
  if (!eating) return;
  say(audioHappy);
  play("happy");
  invoke("IdleAnimation", TimeAnimation);
}

void MonsterAnimController::IdleAnimation() {
  if (spineMonster) play("neutral");
  // Clears both flags, since a face interrupted by eating may have had its DisableHunk ignored.
  eating = false;
  Hunck = false;
}

void MonsterAnimController::HuckAnim() {
  if (Hunck || eating) return;
  say(audioHuck);
  play("huck");
  Hunck = true;
  invoke("DisableHunk", kFaceTime);
}

void MonsterAnimController::DisableHunk() {
  // The face's timer can run out after a catch; returning here keeps it from cutting off the
  // eating or happy animation.
  if (eating) return;
  play("neutral");
  Hunck = false;
}

// A ball that leaves without being caught earns the face. On a catch, eating is set before the
// ball hides, so an exit caused by the hiding is ignored.
void MonsterAnimController::onTriggerExit(Collider& other) {
  if (!other.object().compareTag(kBallTag) || eating || Hunck) return;
  HuckAnim();
}

void MonsterAnimController::onDisable() {
  // The delayed calls outlive hiding; the next visit starts with a calm monster.
  cancelInvoke();
  IdleAnimation();
}

}  // namespace vb
