#pragma once
// Loads a named scene, replacing the current one, from a button click or a
// call; optionally behind a copy of a FadeTransition template, with a sound.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene/event_list.h"

namespace vb {

class AudioSource;
class FadeTransition;
class Object;
class UIButton;

class ChangeScene : public Component {
  VB_COMPONENT(ChangeScene, Component)
 public:
  // Name of the scene to load.
  std::string sceneName;
  // A click of the object's button changes the scene (a button is added when missing).
  bool runOnClick = true;
  // Change behind a copy of `fade`.
  bool hasFadeTransition = false;
  // Object (usually a template) with the FadeTransition to copy.
  Handle<Object> fade;
  // Raised just before the scene is replaced.
  EventList beforeChange;
  // Played with the change; may be empty.
  AudioClipRef sound;

  // The source that plays `sound` (added when first enabled).
  Handle<AudioSource> audio;
  // The object's button.
  Handle<UIButton> button;
  // The copy of the fade used for changes.
  Handle<FadeTransition> fadeCopy;

  // Sets sceneName, then load().
  void load(const std::string& name);
  // Begins the fade (which loads the scene once covered) or loads at once; plays the sound.
  void load();
  // Raises beforeChange and replaces the current scene with sceneName (at the end of the frame).
  void LoadScene();

 protected:
  void onEnable() override;

 private:
  void playSound();
  bool firstEnable_ = true;
};

}  // namespace vb
