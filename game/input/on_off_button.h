#pragma once
// A two-state switch that is on while a finger holds it: a touch on it switches
// it on, lifting or sliding off switches it off, and a finger sliding onto it
// switches it on while it is off and free. Its first child is the off look, its
// second the on look. Listens to a minigame's TouchHandler; its collider is
// tagged "button2". Buttons are matched by name.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Collider;
class TouchHandler;

class OnOffButton : public Component {
  VB_COMPONENT(OnOffButton, Component)
 public:
  // Tag the switch's collider must carry for a touch to begin or end on it.
  static constexpr const char* kTag = "button2";

  // The dispatcher to listen to; none leaves the switch to direct tap() and restart() calls.
  Handle<TouchHandler> touchHandler;
  // Shown while on (the second child) and while off (the first child); found when created.
  Handle<Object> onObject;
  Handle<Object> offObject;
  // Played once when the switch goes on, and when it goes off.
  AudioClipRef onClip;
  AudioClipRef offClip;
  // The object's sound source, if any; found when created.
  Handle<AudioSource> audioSource;

  // True while on.
  bool status = false;
  // The collider found under the last touch point; none when nothing was there.
  Handle<Collider> touchOn;
  // Mirrors status after every tap; what users read as the held state.
  bool isIn = false;
  // The finger holding the switch; -1 when none.
  int finger = -1;

  // Flips the switch: shows the matching look and plays its sound.
  virtual void tap();
  // Forces the switch off and lets go of its finger.
  virtual void restart();

  // Touch reports of touchHandler (finger id, world point).
  void onTouchBegan(int id, Vec2 point);
  void onTouchMoved(int id, Vec2 point);
  void onTouchEnded(int id, Vec2 point);

 protected:
  void onCreate() override;
  void onDestroy() override;
  // True when the collider under the point is tagged "button2" on an object of this button's name.
  bool touchesSelf(Vec2 point);
};

}  // namespace vb
