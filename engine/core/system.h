#pragma once
// Engine rooms (physics, tweens, rendering, input, scenes...) plug into the frame
// order of the world through these hooks.
namespace vb {

class World;

class System {
 public:
  virtual ~System() = default;
  // Frame step 1: input is sampled.
  virtual void onFrameBegin(World&) {}
  // Frame step 2, once per fixed step, after the physics-step callbacks.
  virtual void onFixedStep(World&) {}
  // Frame step 6: tweens advance.
  virtual void onAnimate(World&) {}
  // Frame step 7b: after late updates, before drawing (skeletons pose, layouts settle).
  virtual void onBeforeRender(World&) {}
  // Frame step 8.
  virtual void onRender(World&) {}
  // Frame step 9, after end-of-frame waits and deferred destroys (scene loads).
  virtual void onFrameEnd(World&) {}
  // An object is about to be freed; drop anything that points at it.
  virtual void onObjectDestroyed(World&, class Object&) {}
};

}  // namespace vb
