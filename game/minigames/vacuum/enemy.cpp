/*
 * Runs a small state machine for one creature: trigger contacts switch the state, and each update
 * moves and scales the creature to match. A circle collider tagged as the player starts the pull,
 * a box collider starts the swallowing. Sounds, the puff and the count go to the controller found
 * above the creature in the tree.
 */
#include "game/minigames/vacuum/enemy.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/vacuum/game_controller_vacuum.h"

VB_ENUM_NAMES(vb::EnemyState, "Idle", "Worried", "Scared");

namespace vb {

VB_REFLECT(Enemy) {
  r.field("isLateral", &Enemy::isLateral)
      .field("laterialPos", &Enemy::laterialPos)
      .field("moveSpeed", &Enemy::moveSpeed);
}

namespace {
const char* kPlayerTag = "Player";
const char* kWorried = "worried";
const char* kScared = "scared";
constexpr float kSideways = 0.5f;  // of moveSpeed, towards the middle
constexpr float kPushAway = 3;     // of moveSpeed, away from a zone too far off
constexpr float kPull = 5;         // of moveSpeed, towards the zone
constexpr float kWorriedShrink = 0.8f;
constexpr float kScaredPull = 4;
constexpr float kScaredShrink = 8;
}  // namespace

void Enemy::onCreate() {
  skeletonAnimation = object().getComponentInChildren<SkeletonAnimation>(true);
  gameControllerVacuum = object().getComponentInParent<GameControllerVacuum>();
}

// Takes a fraction of the current scale, and capping it at 1 keeps a long frame from flipping the
// scale negative. At moveSpeed 3 and dt 0.02 a worried creature loses 0.8 * 3 * 0.02 = 4.8 percent
// in a frame.
void Enemy::shrink(float fraction) {
  Transform& t = transform();
  Vec3 s = t.localScale();
  const float keep = 1 - std::min(1.0f, fraction);
  t.setLocalScale({s.x * keep, s.y * keep, 0});
}

void Enemy::onUpdate() {
  const float dt = world().time().deltaTime;
  Transform& t = transform();
  Vec3 p = t.position();
  Object* zone = movingTo.get();
  switch (state) {
    case EnemyState::Idle:
      p.y -= moveSpeed * dt;
      // laterialPos is +1 on the right, so x falls, and -1 on the left, so x grows: at moveSpeed 3
      // that is 1.5 units a second sideways and 3 down.
      if (isLateral) p.x -= static_cast<float>(laterialPos) * kSideways * moveSpeed * dt;
      t.setPosition(p);
      break;
    case EnemyState::Worried:
      if (zone) {
        const Vec3 target = zone->transform().position();
        const float d = Vec3::distance(p, target);
        p = d > PULL_DISTANCE ? moveTowards(p, p - target, -kPushAway * moveSpeed * dt)
                              : moveTowards(p, target, kPull * moveSpeed * dt);
        t.setPosition(p);
      }
      shrink(kWorriedShrink * moveSpeed * dt);
      break;
    case EnemyState::Scared:
      // movingTo is still empty if the nozzle was touched before the zone; the creature then only
      // shrinks in place.
      if (zone) t.setPosition(moveTowards(p, zone->transform().position(), kScaredPull * moveSpeed * dt));
      shrink(kScaredShrink * moveSpeed * dt);
      break;
  }
  // Read back from the transform because the scared branch moves the creature without updating p.
  p = t.position();
  const bool outOfBand = std::fabs(p.y) > LIMIT_Y;
  // Pushed off or shrunk to nothing, a creature would live on unseen (a scared one goes on its own).
  const bool vanished = state != EnemyState::Scared && std::fabs(t.localScale().x) < VANISHED_SCALE;
  const bool strayed = roomHalfSize.x > 0 && std::fabs(p.x - roomCenter.x) > roomHalfSize.x + ROOM_MARGIN;
  if (outOfBand || vanished || strayed) object().destroy();
}

void Enemy::onTriggerEnter(Collider& other) {
  SkeletonAnimation* skeleton = skeletonAnimation.get();
  // Scared is final: the creature stays alive for SWALLOW_TIME, and without this exit another
  // contact in that time could count it twice or turn it back to worried.
  if (state == EnemyState::Scared || (skeleton && skeleton->currentAnimation(0) == kScared)) return;
  if (!other.object().compareTag(kPlayerTag)) return;
  GameControllerVacuum* game = gameControllerVacuum.get();
  if (dynamic_cast<BoxCollider2D*>(&other)) {
    state = EnemyState::Scared;
    if (skeleton) skeleton->setAnimation(0, kScared, false);
    object().destroy(SWALLOW_TIME);
    if (game) {
      game->PlaySfx(Sfx::EnemyWorried);
      game->CreateParticle(transform().position());
      game->countSwallowed();
    }
  } else if (dynamic_cast<CircleCollider2D*>(&other)) {
    state = EnemyState::Worried;
    if (skeleton) skeleton->setAnimation(0, kWorried, true);
    movingTo = other.object().handle();
    if (game) {
      game->PlaySfx(Sfx::VacuumGlup);
      if (world().random().rangeInt(1, SQUEAK_ONE_IN) == 1) game->PlaySfx(Sfx::EnemyScared);
    }
  }
}

}  // namespace vb
