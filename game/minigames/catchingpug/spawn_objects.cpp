/*
 * Copies template objects. The static Spawn does the copying for any caller, and the component's
 * own Spawn feeds it the scene's template, point and holder, then shows the copy and plays the
 * sound.
 */
#include "game/minigames/catchingpug/spawn_objects.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(SpawnObjects) {
  r.field("rainsprite", &SpawnObjects::rainsprite)
      .field("Wheretospawn", &SpawnObjects::Wheretospawn)
      .field("audioSource", &SpawnObjects::audioSource)
      .field("spawnClip", &SpawnObjects::spawnClip)
      .field("bubblesParent", &SpawnObjects::bubblesParent);
}

// Leaves the copy's active state alone, so a caller with a hidden template must show the copy
// itself, as PugItem::onSpawn does.
Object* SpawnObjects::Spawn(const Object* source, Vec3 position, Object* parent) {
  if (!source) return nullptr;
  return instantiate(*source, position, 0, parent);
}

Object* SpawnObjects::Spawn() {
  Object* point = Wheretospawn.get();
  if (!rainsprite || !point) {
    Log::error("SpawnObjects '" + object().name() + "': needs 'rainsprite' and 'Wheretospawn' set in the scene");
    return nullptr;
  }
  Object* copy = Spawn(rainsprite.get(), point->transform().position(), bubblesParent.get());
  copy->setActive(true);
  if (AudioSource* source = audioSource.get(); source && spawnClip) source->playOneShot(spawnClip);
  return copy;
}

}  // namespace vb
