#pragma once
// The blade of one finger: it follows its finger id over the shared touch
// dispatcher, leaves a glowing trail and swooshes while the finger is down, and
// cuts a jelly under it on the report after the finger has moved (a resting
// finger cuts nothing). It acts only on objects that are jellies, and only while
// its own object is shown.
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "game/input/touch_handler_interface.h"

namespace vb {

class AudioSource;

class FingerKnife : public TouchHandlerInterface {
  VB_COMPONENT(FingerKnife, TouchHandlerInterface)
 public:
  // Top-left and bottom-right corners of the cutting area; the blade stays inside.
  Handle<Object> vertexA;
  Handle<Object> vertexB;
  // The trails: each may hold trail renderers and particle systems (particle2 usually rides on particle).
  Handle<Object> particle;
  Handle<Object> particle2;
  // The cut sound and its source.
  AudioClipRef plopClip;
  Handle<AudioSource> audioSourcePlop;
  // The finger id this blade follows.
  int fingerFollow = 0;

  // Its own looping swoosh, heard while the finger is down.
  Handle<AudioSource> audioSource;
  // The finger has moved since the last report: the next pressed report cuts.
  bool ableToCut = false;

  // Nothing held: no cut pending and the swoosh silent.
  void resetComponent();
  // The point kept inside the cutting area (when both corners are set).
  Vec2 clampPosition(Vec2 position) const;

  void onTouchBegan(int touchFingerId, Vec2 touchPosition) override;
  void ontouchStationary(int touchFingerId, Vec2 touchPosition) override;
  void onTouchMoved(int touchFingerId, Vec2 touchPosition) override;
  void onTouchEnded(int touchFingerId, Vec2 touchPosition) override;
  void onTouchPressed(int touchFingerId, Vec2 touchPosition) override;

 protected:
  void onCreate() override;

 private:
  // Whether a report is this blade's: its finger, and its object shown.
  bool mine(int fingerId) const;
  void moveTo(Object* target, Vec2 at);
  void clearTrails();
  void fadeSwoosh(float volume);
};

}  // namespace vb
