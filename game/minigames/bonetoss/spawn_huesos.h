#pragma once
// The bone spawner: whenever its holder (the object tagged "SpawnHuesos") holds
// nothing, a new bone appears at the spawner's place, and each throw plays the
// throw sound.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class LanzarHueso;

class SpawnHuesos : public Component {
  VB_COMPONENT(SpawnHuesos, Component)
 public:
  // Bone templates; the first is used.
  std::vector<Handle<Object>> prefabHueso;
  AudioClipRef audioClipThrow;

  // The template in use.
  Handle<Object> actualHueso;
  // The holder of the bones and their star trails; this object when none is tagged.
  Handle<Object> spawnHuesos;
  // The newest bone.
  Handle<LanzarHueso> lanzarHueso;
  Handle<Object> hueso;
  Handle<AudioSource> audioSource;
  // Work list of destroyHueso.
  std::vector<Object*> huesos;

  // A new bone under the holder at the spawner's position and rotation; nullptr without a template.
  Object* SpawnHueso();
  // A bone was thrown: the throw sound.
  void boneThrow();
  void playSound(const AudioClipRef& clip);
  // Removes everything the holder holds.
  void destroyHueso();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  Object* holder();
  bool warnedNoTemplate_ = false;
};

}  // namespace vb
