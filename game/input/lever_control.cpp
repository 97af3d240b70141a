/*
 * Switches a hinge motor on and off from the push flags of the current LeverPushSource, read again
 * every frame. Without a live source the lever counts as not pushed. audioplayed reduces a held
 * flag to one sound per push and is cleared on the first frame without a push.
 */
#include "game/input/lever_control.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/lever_push_source.h"

namespace vb {

VB_REFLECT(LeverControl) {
  r.field("IsLeft", &LeverControl::IsLeft)
      .field("transformAleta", &LeverControl::transformAleta)
      .field("audioBoing", &LeverControl::audioBoing);
}

void LeverControl::onStart() {
  hingeJoint2D = object().getComponent<HingeJoint2D>();
  actived = true;
}

void LeverControl::setMotor(bool on) {
  if (HingeJoint2D* hinge = hingeJoint2D.get()) hinge->useMotor = on;
}

void LeverControl::onUpdate() {
  LeverPushSource* source = LeverPushSource::current();
  bool pushed = source && (IsLeft ? source->PushLeft : source->PushRigh);
  if (pushed) {
    if (!audioplayed) {
      if (AudioSource* boing = audioBoing.get()) {
        boing->stop();
        boing->play();
      }
      audioplayed = true;
    }
    setMotor(true);
  } else {
    setMotor(false);
    audioplayed = false;
  }
}

void LeverControl::onEnable() {
  // An enable that comes before onStart() has set actived leaves the motor setting as it was.
  if (actived) setMotor(false);
}

void LeverControl::onDisable() {
  if (Object* aleta = transformAleta.get()) {
    aleta->transform().setLocalPosition({0, 0, 0});
    aleta->transform().setLocalEulerAngles({0, 0, 0});
  }
}

}  // namespace vb
