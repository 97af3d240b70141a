/*
 * Runs a hanging item through fall, contact and removal. The balloon calls drop; collisions and
 * triggers alike pass through contactBegan and contactEnded, which sort them by object name.
 * isInAction blocks destroy during a contact or landing, while remove ignores it. A landing ends
 * when the skeleton reports its animation complete, a catch ends at once, and a fall past limitY
 * ends in onUpdate.
 */
#include "game/minigames/balloons/balloon_item.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/platform/vibrator.h"
#include "engine/render/camera.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/auto_destroy_audio.h"
#include "game/helpers/auto_destroy_audio_object.h"
#include "game/minigames/balloons/camera_shake.h"

namespace vb {

VB_REFLECT(BalloonItem) {
  r.field("itemType", &BalloonItem::itemType)
      .field("limitY", &BalloonItem::limitY)
      .method("drop", &BalloonItem::drop)
      .method("destroy", &BalloonItem::destroy)
      .method("setType", &BalloonItem::setType)
      .method("playAudioClipDelay", &BalloonItem::playAudioClipDelay);
}

namespace {
const char* kLanding = "accion";
constexpr float kSecondSoundDelay = 0.2f;  // seconds
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeAmount = 0.5f;  // world units
constexpr int kBombVibration = 1000;  // milliseconds
}  // namespace

void BalloonItem::onCreate() {
  Object& self = object();
  skeletonAnimation = self.getComponent<SkeletonAnimation>();
  audioSource = self.getComponent<AudioSource>();
  collider2D = self.getComponent<CircleCollider2D>();
  rigidbody2D = self.getComponent<Body2D>();
  autoDestroyAudio = self.getComponent<AutoDestroyAudio>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.get())
    skeleton->onComplete.add(this, &BalloonItem::animationComplete);
  isInAction = false;
}

void BalloonItem::onStart() {
  if (AutoDestroyAudio* sound = autoDestroyAudio.get()) soundHolder_ = sound->gameObjectAudio;
}

// However the item goes (also with its balloon), a detached sound that never
// played goes too; one that plays removes itself when it ends.
void BalloonItem::onDestroy() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.get())
    skeleton->onComplete.remove(this, &BalloonItem::animationComplete);
  Object* holder = soundHolder_.get();
  auto* sound = holder ? holder->getComponent<AutoDestroyAudioObject>() : nullptr;
  if (sound && !sound->isPlay) holder->destroy();
}

void BalloonItem::drop() {
  if (dropped_) return;
  dropped_ = true;
  // Leaving the parent here keeps the item from going with the popped balloon, which destroys
  // itself later in the same burst.
  object().setParent(nullptr);
  if (Body2D* body = rigidbody2D.get()) body->setType(BodyType::Dynamic);
}

void BalloonItem::onUpdate() {
  // Calls remove because destroy would refuse while the item still touches something.
  if (dropped_ && transform().position().y < limitY) remove();
}

void BalloonItem::onCollisionEnter(const Collision& collision) { contactBegan(collision.object()); }
void BalloonItem::onCollisionExit(const Collision& collision) { contactEnded(collision.object()); }
void BalloonItem::onTriggerEnter(Collider& other) { contactBegan(other.object()); }
void BalloonItem::onTriggerExit(Collider& other) { contactEnded(other.object()); }

void BalloonItem::contactBegan(Object& other) {
  // Contacts that arrive after removal was requested are ignored, so a catch is reported once.
  if (object().destroyRequested()) return;
  isInAction = true;
  if (other.name() == "Ground") {
    land();
  } else if (other.name() == "Box") {
    if (onBurst) {
      Vec3 p = transform().position();
      onBurst(itemType, Vec2{p.x, p.y});
    }
    // The flag was set at the top of this method, and destroy refuses while it stands.
    isInAction = false;
    destroy();
  } else {
    ++otherContacts_;
  }
}

// Another object let go: the item is free to be removed again unless it is landing.
void BalloonItem::contactEnded(Object& other) {
  // Ground and box were never counted. With two other objects touched, leaving one brings the
  // count from 2 to 1 and the item stays in action; leaving the second frees it.
  if (other.name() == "Ground" || other.name() == "Box" || otherContacts_ == 0) return;
  if (--otherContacts_ == 0 && !landing_) isInAction = false;
}

void BalloonItem::land() {
  // Further ground contacts must not restart the sounds and the animation.
  if (landing_) return;
  landing_ = true;
  // A static body stays where it touched down while the animation plays.
  if (Body2D* body = rigidbody2D.get()) body->setType(BodyType::Static);
  transform().setEulerAngles(Vec3{0, 0, 0});
  AudioSource* source = audioSource.get();
  if (source) source->play();
  startRoutine(playAudioClipDelay(), "playAudioClipDelay");
  // The animation is set to loop, but animationComplete removes the item at the end of the first
  // cycle.
  if (SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->setAnimation(0, kLanding, true);
  if (source && source->clip && source->clip->name() == "bomb") {
    Camera* camera = Camera::main();
    if (auto* shake = camera ? camera->object().getComponent<CameraShake>() : nullptr)
      shake->shake(kShakeSeconds, kShakeAmount);
    Vibrator::global().vibrate(kBombVibration);
  }
}

Routine BalloonItem::playAudioClipDelay() {
  co_await wait(kSecondSoundDelay);
  if (AutoDestroyAudio* sound = autoDestroyAudio.get()) sound->Play();
}

void BalloonItem::animationComplete(const std::string& name) {
  // The end of a different animation must not remove the item.
  if (name != kLanding) return;
  isInAction = false;
  destroy();
}

void BalloonItem::destroy() {
  if (isInAction) return;
  remove();
}

void BalloonItem::remove() {
  if (object().destroyRequested()) return;
  isInAction = false;
  object().destroy();
}

}  // namespace vb
