/*
 * Puts an emoji copy into the bubble, plays its opening animation before the idle loop, and slides
 * the bubble on request. spawn fills the handles that emojiCompleted uses later. moveBy and
 * destination share the running tween's target, so overlapping moves add up.
 */
#include "game/minigames/chat/message.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Message) {
  r.field("audioSource", &Message::audioSource)
      .field("emoji", &Message::emoji)
      .field("skeletonAnimation", &Message::skeletonAnimation);
}

void Message::onCreate() {
  if (!audioSource) audioSource = object().getComponent<AudioSource>();
}

void Message::spawn(const Object& emojiTemplate, const AudioClipRef& clip) {
  Object* holder = object().child(0);
  if (!holder) {
    Log::warning("Message '" + object().name() + "': needs a first child to hold the emoji");
    holder = &object();
  }
  Object* copy = instantiate(emojiTemplate, holder);
  if (!copy) return;
  copy->transform().setLocalPosition(emojiTemplate.transform().localPosition());
  copy->transform().setLocalScale(emojiTemplate.transform().localScale());
  emoji = Handle<Object>(copy);
  skeletonAnimation = copy->getComponentInChildren<SkeletonAnimation>(true);
  if (SkeletonAnimation* face = skeletonAnimation.get()) {
    // Although set to loop, it runs once, because its first completion switches to idle.
    face->setAnimation(0, "accion", true);
    face->onComplete.add(this, &Message::emojiCompleted);
  }
  if (AudioSource* source = audioSource.get()) {
    source->clip = clip;
    source->play();
  }
}

void Message::emojiCompleted(const std::string& animation) {
  if (animation != "accion") return;
  if (SkeletonAnimation* face = skeletonAnimation.get()) {
    face->onComplete.remove(this, &Message::emojiCompleted);
    face->setAnimation(0, "idle", true);
  }
}

Vec3 Message::destination() const { return moving_ && move_.isActive() ? destination_ : transform().position(); }

void Message::moveBy(Vec3 delta, float seconds) {
  // Read before the kill, since without an active tween destination falls back to the current
  // position. Two moves of 2.3, the second starting when the first has covered 1.0, end at 4.6
  // instead of 3.3.
  destination_ = destination() + delta;
  move_.kill();
  moving_ = true;
  move_ = Tween::moveTo(transform(), destination_, seconds);
}

}  // namespace vb
