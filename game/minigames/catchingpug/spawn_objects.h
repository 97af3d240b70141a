#pragma once
// Makes copies of templates: the shared Spawn(template, position, parent) that
// any minigame uses, and, as a component, copies of its own template at its
// spawn point with a spawn sound (the bubble gun's bubbles).
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;

class SpawnObjects : public Component {
  VB_COMPONENT(SpawnObjects, Component)
 public:
  // The template Spawn() copies.
  Handle<Object> rainsprite;
  // Where Spawn() puts the copy.
  Handle<Object> Wheretospawn;
  // Plays spawnClip.
  Handle<AudioSource> audioSource;
  AudioClipRef spawnClip;
  // The holder of the copies.
  Handle<Object> bubblesParent;

  // A copy of `source` at a world position with no rotation, as a child of `parent` (the scene
  // root when null); nullptr when there is no source.
  static Object* Spawn(const Object* source, Vec3 position, Object* parent);
  // A copy of rainsprite at Wheretospawn under bubblesParent, shown, with spawnClip played once;
  // nullptr (and one error line) without a template or a spawn point.
  Object* Spawn();
};

}  // namespace vb
