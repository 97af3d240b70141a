#pragma once
// A particle effect: an emitter that sends out small sprites over time and in
// bursts, each with its own lifetime, speed, size, spin and colour, pulled by
// gravity and slowed by drag, growing or shrinking and changing colour as it
// ages. Play, stop and clear also reach the particle systems of child objects,
// so an effect made of several systems is driven through its root.
//
// Simulation runs in the late update with the world's random source and game
// time, so headless runs repeat exactly. Hiding the object clears the particles;
// showing it plays again when playOnShow is set.
#include <memory>
#include <vector>

#include "engine/render/particle_types.h"
#include "engine/render/renderer.h"

namespace vb {

class Sprite;

class ParticleSystem : public Renderer {
  VB_COMPONENT(ParticleSystem, Renderer)
 public:
  // --- emission cycle
  // Seconds of one emission cycle.
  float duration = 5;
  // Starts a new cycle when one ends; otherwise emission ends after one cycle.
  bool looping = true;
  // Plays each time the object is shown (and when the component first appears on a shown object).
  bool playOnShow = true;
  // Seconds between play and the first emission.
  float startDelay = 0;

  // --- each new particle
  // Seconds it lives.
  FloatRange startLifetime{5};
  // World units per second (in the system's space), along the shape's direction.
  FloatRange startSpeed{5};
  // Width in world units (the height follows the sprite's aspect).
  FloatRange startSize{1};
  // Initial angle in degrees, counter-clockwise.
  FloatRange startRotation{0};
  // Spin in degrees per second, counter-clockwise.
  FloatRange angularVelocity{0};
  // Colour of new particles; multiplied with a palette entry when there is a palette.
  Color startColor = Color::white();
  // When not empty, each particle takes one of these colours at random (times startColor).
  std::vector<Color> palette;

  // --- motion
  // Downward acceleration in world units per second squared (negative: particles rise).
  float gravity = 0;
  // Velocity lost per second, as a fraction (0: none; 2: down to e^-2 after one second).
  float drag = 0;
  // Whether particles follow the object (Local) or stay where they were emitted (World).
  ParticleSpace simulationSpace = ParticleSpace::Local;
  // Particles alive at most; emission pauses while the system is full.
  int maxParticles = 1000;

  // --- emission
  // Switch for rate and bursts; while off the system keeps playing but emits nothing.
  bool emissionEnabled = true;
  // Particles per second.
  float rateOverTime = 10;
  // Particles per world unit the object moves (for trails behind a moving emitter).
  float rateOverDistance = 0;
  // Bursts of each cycle.
  std::vector<ParticleBurst> bursts;

  // --- shape (system's own space, world units)
  ParticleShape shape = ParticleShape::Cone;
  // Circle: radius of the disc; Cone: half the length of the emitting segment.
  float shapeRadius = 0;
  // Cone: largest angle from straight up, degrees.
  float shapeAngle = 25;
  // Box: width and height of the emitting rectangle.
  Vec2 shapeBox{1, 1};
  // Each particle flies in a random direction instead of the shape's.
  bool randomDirection = false;

  // --- over each particle's lifetime
  // Size at the end of its life, as a factor of its start size (linear in between).
  float endSize = 1;
  // Colour factor reached at the end of its life (white keeps the start colour).
  Color endColor = Color::white();
  // Fraction of its life over which it fades in from transparent (0: appears at once).
  float fadeIn = 0;

  // --- look
  // Drawn for each particle; none draws plain squares.
  std::shared_ptr<Sprite> sprite;

  // Starts a new emission cycle (here and in child systems); live particles stay.
  void play();
  // Stops emitting (here and in child systems); live particles run out their lives.
  void stop();
  // Removes every live particle (here and in child systems).
  void clear();
  // Emits particles now from this system alone, playing or not (up to maxParticles).
  void emit(int count);
  // Turns emission on or off without stopping (emissionEnabled).
  void setEmissionEnabled(bool on) { emissionEnabled = on; }

  // Playing: from play until stop, or, without looping, until the cycle has
  // ended and its last particle has died.
  bool isPlaying() const { return playing_; }
  // Inside an emission cycle (playing and not past the end of a non-looping cycle).
  bool isEmitting() const { return emitting_; }
  // Playing or with live particles, here or in a child system.
  bool isAlive() const;
  // Live particles of this system.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current emission cycle (negative during the start delay).
  float cycleTime() const { return time_; }

  // Advances the simulation by dt seconds (the late update calls it with the frame time).
  void simulate(float dt);

  // One live particle, in the simulation space (see simulationSpace).
  struct Particle {
    Vec2 position;                 // world units
    Vec2 velocity;                 // world units per second
    float age = 0, lifetime = 1;   // seconds
    float size = 1;                // start width, world units
    float rotation = 0, spin = 0;  // degrees, degrees per second
    Color color;                   // start colour
  };
  // The live particles, oldest first.
  const std::vector<Particle>& particles() const { return particles_; }

  void submit(DrawList& list, const Camera& camera) override;
  Rect boundsWorld() const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  template <class Fn>
  void forEachInTree(Fn fn);
  void playSelf();
  void emitOne(Vec2 worldOffset, float preAge);
  void emitBetween(float from, float to, float dt);
  void moveParticles(float dt);
  Vec2 gravityNow() const;
  float dragKeep(float dt) const;

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;  // per burst, in this cycle
  float time_ = 0;                // seconds into the cycle
  float rateCarry_ = 0;           // fraction of a particle owed by the rate
  float distanceCarry_ = 0;       // fraction of a particle owed by the distance moved
  Vec2 lastOrigin_;               // world position at the last step
  Vec2 stepFrom_, stepTo_;        // world positions of the emitter over the current step
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace vb
