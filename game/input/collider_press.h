#pragma once
// Presses of an object's own collider by any finger (or the mouse in desktop
// builds), for world buttons. The topmost collider under a pointer when it goes
// down is pressed, whatever other fingers rest elsewhere; the release comes when
// that pointer lifts, wherever it is then. One press at a time per object.
namespace vb {

class Object;

class ColliderPress {
 public:
  // What happened to the object's collider this frame.
  enum class Change { None, Pressed, Released };

  // Reads this frame's input; call once a frame.
  Change poll(const Object& self);
  // True between a press and its release.
  bool held() const { return pointer_ != kNone; }
  // Forgets a press without reporting its release.
  void reset() { pointer_ = kNone; }

 private:
  static constexpr int kNone = -1;
  // Finger id (or the mouse's) that pressed; kNone when not pressed.
  int pointer_ = kNone;
};

}  // namespace vb
