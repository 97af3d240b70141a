#pragma once
// A UI button that shows a panel and plays a sound.
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class UIButton;

class OpenPanel : public Component {
  VB_COMPONENT(OpenPanel, Component)
 public:
  // The panel shown on a click.
  Handle<Object> panel;
  // Played on a click (may be empty).
  AudioClipRef sound;
  // The source added for the sound (null without one).
  AudioSource* audio = nullptr;
  // The button of this object (added when missing).
  UIButton* button = nullptr;

  // Shows the panel and plays the sound.
  void ShowPanel();

 protected:
  void onEnable() override;

 private:
  bool initialised_ = false;
};

}  // namespace vb
