/*
 * Turns collision events on the drone's body into looping skeleton animations on track 0 and, for
 * a tagged toy, one random clip. The animation is switched before the sound checks, so a silent
 * bump still shows.
 */
#include "game/minigames/drone/dron.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(Dron) { r.field("dron", &Dron::dron).field("clips", &Dron::clips).field("myAudio", &Dron::myAudio); }

void Dron::onCreate() {
  if (!dron) dron = object().getComponent<SkeletonAnimation>();
}

void Dron::onCollisionEnter(const Collision& collision) {
  if (SkeletonAnimation* body = dron.get()) body->setAnimation(0, "hit", true);
  if (!collision.object().compareTag(kItemTag) || clips.empty()) return;
  AudioSource* source = myAudio.get();
  if (!source) return;
  // The empty check above keeps the upper bound from becoming -1; a single clip gives the range 0
  // to 0.
  source->clip = clips[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(clips.size()) - 1))];
  source->play();
}

void Dron::onCollisionExit(const Collision&) {
  if (SkeletonAnimation* body = dron.get()) body->setAnimation(0, "idle", true);
}

}  // namespace vb
