/*
 * Supplies bones to throw. onUpdate() watches the holder and calls SpawnHueso() when it is empty;
 * LanzarHueso also calls it when a flight times out. Each new bone gets a callback that leads back
 * to boneThrow(), which plays the sound.
 */
#include "game/minigames/bonetoss/spawn_huesos.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/bonetoss/lanzar_hueso.h"

namespace vb {

VB_REFLECT(SpawnHuesos) {
  r.field("prefabHueso", &SpawnHuesos::prefabHueso)
      .field("audioClipThrow", &SpawnHuesos::audioClipThrow)
      .method("SpawnHueso", &SpawnHuesos::SpawnHueso)
      .method("boneThrow", &SpawnHuesos::boneThrow)
      .method("destroyHueso", &SpawnHuesos::destroyHueso);
}

void SpawnHuesos::onCreate() {
  spawnHuesos = world().findWithTag("SpawnHuesos");
  audioSource = object().getComponent<AudioSource>();
  // With an empty list actualHueso stays unset, and SpawnHueso() then returns nullptr.
  if (!prefabHueso.empty()) actualHueso = prefabHueso.front();
}

Object* SpawnHuesos::holder() {
  if (Object* h = spawnHuesos.get()) return h;
  return &object();
}

void SpawnHuesos::onUpdate() {
  // One bone a frame at most: the check and the new bone use the same holder.
  if (holder()->childCount() == 0) SpawnHueso();
}

Object* SpawnHuesos::SpawnHueso() {
  Object* source = actualHueso.get();
  if (!source) {
    // onUpdate() tries again on each frame with an empty holder, so the flag keeps this to one log
    // line.
    if (!warnedNoTemplate_) Log::error("SpawnHuesos '" + object().name() + "': needs 'prefabHueso' set in the scene");
    warnedNoTemplate_ = true;
    return nullptr;
  }
  Object* bone = instantiate(*source, transform().position(), transform().rotationZ(), holder());
  bone->setActive(true);
  hueso = bone;
  lanzarHueso = bone->getComponent<LanzarHueso>();
  if (LanzarHueso* thrower = lanzarHueso.get()) {
    // The bone may outlive the spawner; the handle then yields null and the throw stays silent.
    Handle<SpawnHuesos> self(this);
    thrower->setOnPointCallback([self] {
      if (SpawnHuesos* s = self.get()) s->boneThrow();
    });
  }
  return bone;
}

void SpawnHuesos::boneThrow() { playSound(audioClipThrow); }

void SpawnHuesos::playSound(const AudioClipRef& clip) {
  if (AudioSource* source = audioSource.get(); source && clip) source->playOneShot(clip);
}

void SpawnHuesos::destroyHueso() {
  huesos.clear();
  // Collects trails as well as bones, and copies the pointers so that the destroying loop does not
  // depend on the child list.
  for (const auto& child : holder()->children()) huesos.push_back(child.get());
  for (Object* bone : huesos) bone->destroy();
  huesos.clear();
}

}  // namespace vb
