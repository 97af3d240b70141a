/*
 * Solid contacts and triggers both lead to bumpedBy, which filters by tag and plays through the
 * object's single AudioSource. Without a source or clips a bump is ignored, after a warning at
 * creation.
 */
#include "game/minigames/scenery/on_collision_event.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(OnCollisionEvent) { r.field("clips", &OnCollisionEvent::clips); }

namespace {
const char* kItemTag = "item";
}

void OnCollisionEvent::onCreate() {
  myAudio = object().getComponent<AudioSource>();
  const std::string who = "OnCollisionEvent '" + object().name() + "': ";
  if (!myAudio) Log::warning(who + "no AudioSource on its object; contacts make no sound");
  if (clips.empty()) Log::warning(who + "no clips; contacts make no sound");
}

void OnCollisionEvent::onCollisionEnter(const Collision& collision) { bumpedBy(collision.object()); }

void OnCollisionEvent::onTriggerEnter(Collider& other) { bumpedBy(other.object()); }

void OnCollisionEvent::bumpedBy(const Object& other) {
  if (!other.compareTag(kItemTag) || clips.empty()) return;
  AudioSource* source = myAudio.get();
  if (!source) return;
  // The range ends at the last index, so an empty list would ask for 0 to -1; the early return
  // above prevents that. The chosen clip replaces the source's previous one.
  source->clip = clips[static_cast<std::size_t>(world().random().rangeInt(0, static_cast<int>(clips.size()) - 1))];
  source->play();
}

}  // namespace vb
