#pragma once
// Small chores the bath and the shower's controllers share.
#include "engine/core/world.h"

namespace vb {

class AudioSource;

namespace shower {

// Shows or hides an object that may be missing.
inline void show(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
// Puts a tool under the finger, keeping its depth.
inline void placeAt(Object* o, Vec2 point) {
  if (!o) return;
  Transform& t = o->transform();
  t.setPosition({point.x, point.y, t.position().z});
}
// Puts an object back where it stood, with no tween left on it.
void putBack(Object* o, Vec3 where);
// Shows or hides the cross-promotion panel: the panel's own button when the
// object is the panel (its loading goes on meanwhile), else the object.
void showPanel(Object* panel, bool on);
// The running cross-promotion panel's object; nullptr when there is none.
Object* crossPromotionPanel();
// The source plays the clip looping (on) or stops with looping off.
void loopOn(AudioSource* source, bool on);

}  // namespace shower
}  // namespace vb
