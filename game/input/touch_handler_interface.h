#pragma once
// Base of every object that takes touches from the shared dispatcher: it
// subscribes before its first frame, unsubscribes when destroyed, and shares
// the list of finger ids some touchable object has captured.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class TouchHandlerInterface : public Component {
  VB_COMPONENT(TouchHandlerInterface, Component)
 public:
  virtual void onTouchBegan(int touchFingerId, Vec2 touchPosition) = 0;
  virtual void ontouchStationary(int touchFingerId, Vec2 touchPosition) = 0;
  virtual void onTouchMoved(int touchFingerId, Vec2 touchPosition) = 0;
  virtual void onTouchEnded(int touchFingerId, Vec2 touchPosition) = 0;
  virtual void onTouchPressed(int touchFingerId, Vec2 touchPosition) = 0;

  // Finger ids captured by some touchable object, shared by all of them.
  static std::vector<int>& fingerIds();

 protected:
  // Subscribes to the shared dispatcher; a subclass with start work of its own calls this first.
  void onStart() override;
  // Unsubscribes and gives back the captured finger id.
  void onDestroy() override;
  // True when a UI element is under the platform's current pointer.
  bool isPointerOverUIObject() const;

  // The finger id this object has captured; -1 when none.
  int actualTouchFingerId = -1;
};

}  // namespace vb
