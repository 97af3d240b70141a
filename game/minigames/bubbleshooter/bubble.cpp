/*
 * Gives a soap bubble its random start and its two ways out. Touching the boundary removes it at
 * once without effects, while explosion() starts the pop() routine, which hides the bubble, plays
 * burst and sound, and destroys the object after kPopTime. The circle's isTrigger flag doubles as
 * the "popping" state that both explosion() and pop() rely on.
 */
#include "game/minigames/bubbleshooter/bubble.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Bubble) {
  r.field("myRigidbody2D", &Bubble::myRigidbody2D)
      .field("myCircleCollider2D", &Bubble::myCircleCollider2D)
      .field("mySpriteRenderer", &Bubble::mySpriteRenderer)
      .field("explosionParticleSystem", &Bubble::explosionParticleSystem)
      .field("triggerCollider", &Bubble::triggerCollider)
      .field("audioSource", &Bubble::audioSource)
      .field("minForce", &Bubble::minForce)
      .field("maxForce", &Bubble::maxForce)
      .field("popAudioClip", &Bubble::popAudioClip)
      .method("explosion", &Bubble::explosion)
      .method("pop", &Bubble::pop);
}

namespace {
constexpr Vec3 kBurstScale{0.1f, 0.1f, 1};
}  // namespace

void Bubble::onStart() {
  // The burst stays switched off until pop() places and activates it.
  if (ParticleSystem* burst = explosionParticleSystem.get()) burst->object().setActive(false);
  Random& random = world().random();
  float s = random.range(kMinScale, kMaxScale);
  Vec3 scale = transform().localScale();
  // One draw serves both x and y, so the bubble stays round; z keeps its scene value.
  transform().setLocalScale({s, s, scale.z});
  // The sideways push comes from the scene's range, the vertical one is a whole number that may
  // point up or down.
  if (Body2D* body = myRigidbody2D.get())
    body->addForce({random.range(minForce, maxForce), static_cast<float>(random.rangeInt(-25, 24))});
}

void Bubble::onTriggerEnter(Collider& other) {
  Collider* boundary = triggerCollider.get();
  // Compares object names, not colliders, so any collider on an object of the boundary's name
  // removes the bubble.
  if (boundary && other.object().name() == boundary->object().name()) object().destroy();
}

bool Bubble::popping() const {
  CircleCollider2D* circle = myCircleCollider2D.get();
  return circle && circle->isTrigger;
}

void Bubble::explosion() {
  // A finger sweeping over a bubble calls this on each move; without the check every move would
  // start another pop() with its own sound.
  if (popping()) return;
  startRoutine(pop(), "pop");
}

Routine Bubble::pop() {
  // Must be set before the wait, since popping() reads it to refuse a second pop.
  if (CircleCollider2D* circle = myCircleCollider2D.get()) circle->setTrigger(true);
  // Fully transparent rather than destroyed: the object has to live on for kPopTime while the
  // burst and the sound play.
  if (SpriteRenderer* sprite = mySpriteRenderer.get()) sprite->color = {0, 0, 0, 0};
  if (ParticleSystem* burst = explosionParticleSystem.get()) {
    Object& o = burst->object();
    o.transform().setPosition(transform().position());
    o.transform().setLocalScale(kBurstScale);
    o.setActive(true);
    burst->play();
  }
  if (AudioSource* source = audioSource.get(); source && popAudioClip) source->playOneShot(popAudioClip);
  co_await wait(kPopTime);
  object().destroy();
}

}  // namespace vb
