#pragma once
// A speech bubble of the chat: it holds one animated emoji, which plays its
// "accion" once through and then "idle", with the emoji's sound. The chat moves
// older bubbles up; a move that starts while one is running adds to where that
// one was going, so quick sends never leave bubbles on top of each other.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace vb {

class AudioSource;
class SkeletonAnimation;

class Message : public Component {
  VB_COMPONENT(Message, Component)
 public:
  // The bubble's own source, for the emoji's sound.
  Handle<AudioSource> audioSource;
  // The emoji copy inside the bubble; none before spawn.
  Handle<Object> emoji;
  // The emoji's skeleton.
  Handle<SkeletonAnimation> skeletonAnimation;

  // Copies the emoji template under the bubble's first child (with the template's local
  // scale and position), starts its animation and plays the clip.
  void spawn(const Object& emojiTemplate, const AudioClipRef& clip);
  // Moves the bubble by `delta` over `seconds`, from where any running move was heading.
  void moveBy(Vec3 delta, float seconds);
  // Where the bubble is going (its position when not moving).
  Vec3 destination() const;

 protected:
  void onCreate() override;

 private:
  void emojiCompleted(const std::string& animation);
  Tween move_;
  Vec3 destination_;
  bool moving_ = false;
};

}  // namespace vb
