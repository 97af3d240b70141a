#pragma once
// A pinball flipper: its hinge motor runs while the left or the right half of
// the screen is held (as the pinball's touch controller reports it), with a
// "boing" at the start of each push.
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class HingeJoint2D;
class Object;

class LeverControl : public Component {
  VB_COMPONENT(LeverControl, Component)
 public:
  // The left flipper (else the right one).
  bool IsLeft = false;
  // The flipper's transform, put back to rest when the lever is disabled.
  Handle<Object> transformAleta;
  // Played at the start of each push.
  Handle<AudioSource> audioBoing;
  // The hinge on the same object, whose motor drives the flipper.
  Handle<HingeJoint2D> hingeJoint2D;
  // True once started.
  bool actived = false;
  // True while the boing of the current push has been played.
  bool audioplayed = false;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void setMotor(bool on);
};

}  // namespace vb
