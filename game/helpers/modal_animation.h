#pragma once
// A modal panel that slides in from one screen edge each time it is shown and out
// to another when hidden, with a sound for each way.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

namespace vb {

class AudioSource;

class ModalAnimation : public Component {
  VB_COMPONENT(ModalAnimation, Component)
 public:
  enum class AnimationDirection { Top, Right, Bottom, Left };

  // Seconds before the entrance starts (used when > 0).
  float delay = 0;
  // Ease of the entrance.
  Ease enterEase = Ease::Default;
  // Edge the panel enters from, and the edge it leaves to.
  AnimationDirection enterDirection = AnimationDirection::Top;
  AnimationDirection exitDirection = AnimationDirection::Bottom;
  // Seconds of the entrance and of the exit.
  float enterDuration = 0.5f;
  float exitDuration = 0.5f;
  // Sounds of the entrance and exit (may be empty).
  AudioClipRef enterSound;
  AudioClipRef exitSound;
  // Raised when the panel has left.
  EventList onCompleteExit;

  // Sources added for the two sounds (null without a sound).
  AudioSource* enterAudio = nullptr;
  AudioSource* exitAudio = nullptr;
  // The current tween.
  Tween tweener;
  // The panel has entered or left: slide in again when shown again.
  bool runAgain = false;
  // The panel's resting world position.
  Vec2 transformPositionOrigin;

  // Slides the panel in from enterDirection to its resting place.
  void show();
  // Slides it from its resting place out to exitDirection, then hides it.
  void hide();
  // Hides it at once, back at its resting place, and raises onCompleteExit.
  void forceHide();

 protected:
  void onEnable() override;

 private:
  Vec3 edgePoint(AnimationDirection direction) const;
  bool initialised_ = false;
};

}  // namespace vb
