/*
 * Runs a jelly from toss to cut. spawn() computes the arc from gravity, pushes the body and
 * schedules the removal. split() is the guarded way into a cut: it marks the jelly immune and
 * starts spitAnimation, which makes both halves, shows the splash and destroys the jelly. Each
 * half is a Jelly copied from this one, so it can be split in turn once inmmuneTime has cleared
 * imImmune.
 */
#include "game/minigames/jellyslicing/jelly.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"

namespace vb {

const std::vector<std::string> Jelly::skinCollection = {"Blue", "Green", "Purple"};

VB_REFLECT(Jelly) {
  r.field("jellySpine", &Jelly::jellySpine)
      .field("explosionParticles", &Jelly::explosionParticles)
      .field("minX", &Jelly::minX)
      .field("maxX", &Jelly::maxX)
      .field("minY", &Jelly::minY)
      .field("maxY", &Jelly::maxY)
      .field("jellyParent", &Jelly::jellyParent)
      .field("actualColor", &Jelly::actualColor)
      .field("imImmune", &Jelly::imImmune)
      .method("spawn", &Jelly::spawn)
      .method("split", &Jelly::split)
      .method("randomizeSkin", &Jelly::randomizeSkin)
      .method("spitAnimation", &Jelly::spitAnimation)
      .method("inmmuneTime", &Jelly::inmmuneTime);
}

namespace {
const char* kKillTag = "Kill";
constexpr float kLandingMargin = 0.3f;  // seconds past the computed flight time
constexpr float kTossSpin = 5;          // degrees per second per (unit/s)^2
constexpr float kHalfSpin = 10;         // the same for the halves
constexpr float kHalfUpSpeed = 9;       // world units per second
constexpr float kHalfShrinkTime = 0.15f;
constexpr float kPieceLife = 5;  // seconds a half or a splash lives
}  // namespace

void Jelly::onCreate() {
  getAttachedRigidbody();
  audioSource = object().getComponent<AudioSource>();
}

Body2D* Jelly::getAttachedRigidbody() {
  // Looked up on demand, so callers need not rely on onCreate having run.
  if (!rigidbody2D) rigidbody2D = object().getComponent<Body2D>();
  return rigidbody2D.get();
}

void Jelly::onUpdate() {
  AudioSource* wobble = audioSource.get();
  if (!wobble) return;
  float scale = transform().localScale().x;
  wobble->volume = scale;
  // Scale 1 gives pitch 0.7, and scale 0.5 gives 1.1.
  wobble->pitch = (1 - scale) * 0.8f + 0.7f;
}

void Jelly::spawn() {
  Object* left = minX.get();
  Object* right = maxX.get();
  if (!left || !right || !minY || !maxY) {
    Log::error("Jelly '" + object().name() + "': needs minX, maxX, minY and maxY set in the scene");
    object().destroy();
    return;
  }
  Random& random = world().random();
  Vec3 l = left->transform().position(), r = right->transform().position();
  Vec3 at = transform().position();
  transform().setPosition({random.range(l.x, r.x), l.y, at.z});
  object().setActive(true);

  float g = std::fabs(Physics2D::gravity().y);
  // h is the rise above the launch line, which puts the top at twice a marker's height: with the
  // line at y -6 and markers at 0 and 2, h is 6 to 10 and the top 0 to 4. It must not be negative,
  // as the square root below needs it.
  float h = random.range(2 * minY->transform().position().y - l.y, 2 * maxY->transform().position().y - l.y);
  // v is the speed that rises exactly h, and flight the time back to the line: h 5 and g 10 give v
  // 10 and 2 s. Without gravity both are 0 and only the margin is left before removal.
  float v = g > 0 ? std::sqrt(2 * h * g) : 0;
  float flight = g > 0 ? 2 * v / g : 0;
  float sign = random.rangeInt(1, 100) < 50 ? 1.0f : -1.0f;
  float towards = sign > 0 ? r.x : l.x;
  // The sideways distance is at most the gap to the chosen end, so the arc lands between minX and
  // maxX; 3 units over a 2 s flight make 1.5 units per second.
  float s = random.range(0.0f, std::fabs(transform().position().x - towards));
  if (Body2D* body = getAttachedRigidbody()) {
    body->addForce({flight > 0 ? sign * s / flight : 0, v}, ForceMode::Impulse);
    Vec2 velocity = body->velocity();
    // Velocity (3, 4) has length 5, so the spin is 5 * 3 * 5 = 75 degrees per second, signed by
    // the sideways direction.
    body->setAngularVelocity(velocity.length() * velocity.x * kTossSpin);
  }
  imImmune = false;
  randomizeSkin();
  object().destroy(flight + kLandingMargin);
}

void Jelly::randomizeSkin() {
  actualColor = world().random().rangeInt(0, static_cast<int>(skinCollection.size()) - 1);
  if (SkeletonAnimation* spine = jellySpine.get())
    spine->setSkin(skinCollection[static_cast<std::size_t>(actualColor)]);
}

void Jelly::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(kKillTag)) object().destroy();
}

void Jelly::split() {
  // Set at once: a second blade in the same frame finds the jelly already cut.
  if (imImmune || object().destroyRequested()) return;
  imImmune = true;
  Log::info("Jelly '" + object().name() + "' split");
  startRoutine(spitAnimation(), "spitAnimation");
}

void Jelly::makeHalf(int k) {
  Object* holder = jellyParent.get();
  Object* copy = instantiate(object(), transform().position(), transform().rotationZ(), holder);
  Jelly* half = copy ? copy->getComponent<Jelly>() : nullptr;
  if (!half) return;
  Random& random = world().random();
  Body2D* own = getAttachedRigidbody();
  Vec2 velocity = own ? own->velocity() : Vec2{};
  float side = k == 0 ? -1.0f : 1.0f;
  // The vertical part only feeds the spin, since the upward speed set below is fixed at 9. From
  // (2, 3), draws of 6 and 0 give half 0 (-4, 3): it spins at 5 * -4 * 10 = -200 degrees per
  // second and flies at (-4, 9).
  velocity += Vec2{side * random.range(5.0f, 15.0f), random.range(-5.0f, 5.0f)};
  Transform& t = copy->transform();
  Vec3 scale = t.localScale();
  Tween::scaleTo(t, {scale.x * 0.5f, scale.y * 0.5f, scale.z}, kHalfShrinkTime);
  half->randomizeSkin();
  if (Body2D* body = half->getAttachedRigidbody()) {
    body->setAngularVelocity(velocity.length() * velocity.x * kHalfSpin);
    body->setVelocity({velocity.x, kHalfUpSpeed});
  }
  // Run on the half, because this jelly is destroyed at the end of the frame.
  half->startRoutine(half->inmmuneTime(), "inmmuneTime");
  copy->destroy(kPieceLife);
}

Routine Jelly::spitAnimation() {
  makeHalf(0);
  makeHalf(1);
  co_await endOfFrame();
  if (!explosionParticles.empty()) {
    // A colour without a splash of its own falls back to the first one; a negative index turns
    // huge in the cast and does the same.
    std::size_t which =
        static_cast<std::size_t>(actualColor) < explosionParticles.size() ? static_cast<std::size_t>(actualColor) : 0;
    if (Object* model = explosionParticles[which].get()) {
      Vec3 at = transform().position();
      Object* splash = instantiate(*model, at, 0, jellyParent.get());
      if (splash) {
        splash->transform().setLocalScale(1);
        splash->transform().setLocalScale(transform().localScale());
        splash->setActive(true);
        splash->destroy(kPieceLife);
      }
    }
  }
  object().destroy();
}

Routine Jelly::inmmuneTime() {
  imImmune = true;
  co_await wait(world().random().range(0.1f, 0.3f));
  imImmune = false;
}

}  // namespace vb
