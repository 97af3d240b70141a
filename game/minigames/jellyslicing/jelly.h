#pragma once
// One flying jelly: tossed up from the launch line in an arc, wobbling (its
// sound quieter and higher the smaller it is). Cut, it bursts into a splash of
// its colour and two jellies half its size that fly apart upwards and cannot be
// cut for a moment.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class SkeletonAnimation;

class Jelly : public Component {
  VB_COMPONENT(Jelly, Component)
 public:
  // The skin names, in the order of explosionParticles.
  static const std::vector<std::string> skinCollection;

  // The jelly's skeleton; its skin is set by name.
  Handle<SkeletonAnimation> jellySpine;
  // One splash per skin, in the order of skinCollection.
  std::vector<Handle<Object>> explosionParticles;
  // The launch line: x from minX to maxX, at minX's height.
  Handle<Object> minX;
  Handle<Object> maxX;
  // Their heights set the range of the arcs' tops (twice their y).
  Handle<Object> minY;
  Handle<Object> maxY;
  // Holds the halves and the splashes.
  Handle<Object> jellyParent;
  // Found on its own object.
  Handle<Body2D> rigidbody2D;
  Handle<AudioSource> audioSource;
  // Index of its skin in skinCollection.
  int actualColor = 0;
  // Cannot be cut while set.
  bool imImmune = false;

  // The toss: placed on the launch line, shown and pushed up in an arc; removed 0.3 s after it would land.
  void spawn();
  // Cuts the jelly, once (a cut jelly and a jelly still immune are not cut again).
  void split();
  // Wears a skin picked at random.
  void randomizeSkin();
  Body2D* getAttachedRigidbody();

  // Timed sequences.
  // The cut: two halves fly apart, and at the end of the frame the splash replaces the jelly.
  Routine spitAnimation();
  // Immune for 0.1 to 0.3 s.
  Routine inmmuneTime();

  void onTriggerEnter(Collider& other) override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void makeHalf(int k);
};

}  // namespace vb
