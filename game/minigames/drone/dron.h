#pragma once
// The drone's reaction to bumps: "hit" while it touches anything, "idle" again
// once it lets go, and a random bump sound when what it touched is a toy
// (tagged "item"). On the drone's own object, with its skeleton and body.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class SkeletonAnimation;

class Dron : public Component {
  VB_COMPONENT(Dron, Component)
 public:
  static constexpr const char* kItemTag = "item";

  // The drone's skeleton; the one on this object.
  Handle<SkeletonAnimation> dron;
  // Bump sounds, one played at random on a toy.
  std::vector<AudioClipRef> clips;
  // Where the bump sounds play.
  Handle<AudioSource> myAudio;

 protected:
  void onCreate() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;
};

}  // namespace vb
