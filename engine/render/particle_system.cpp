/*
 * Simulates and draws particles held in one array. Each late update runs simulate, which first
 * ages and moves the living particles and then walks the step through the emission cycle;
 * distance, rate and bursts all end in emitOne, which advances a newborn by the time since its
 * birth. Moving comes first so that newborns are not moved twice. submit then writes one quad per
 * particle, with size and colour worked out from age over lifetime. Play, stop, clear and the
 * alive check cover the systems of child objects too, while emit and the enable hooks act on this
 * system alone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_fields.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/texture.h"

namespace vb {
namespace {

Vec2 direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// The world's (x, y) scale of a matrix as one factor (the square root of its area change).
float areaScale(const Affine& m) { return std::sqrt(std::fabs(m.det2())); }

// World-down gravity seen in the system's own space.
Vec2 gravityIn(const Affine& m, float g) {
  // Multiplies by the inverse of the matrix's 2x2 part, so that the transform applied when drawing
  // gives back plain world gravity. At a uniform scale of 2 and g = 10 the result is (0, -5),
  // which is drawn as 10 downwards. A matrix flattened to no area has no inverse and gets no
  // gravity.
  float d = m.det2();
  if (std::fabs(d) < 1e-12f) return {};
  Vec2 w{0, -g};
  return {(m.m[1][1] * w.x - m.m[0][1] * w.y) / d, (-m.m[1][0] * w.x + m.m[0][0] * w.y) / d};
}

// One step of a particle's motion; `keep` is the share of velocity left after drag.
inline void advance(ParticleSystem::Particle& p, Vec2 g, float keep, float dt) {
  // Velocity changes first and the position uses the new value: from rest, with g = -10, no drag
  // and dt = 0.1, velocity becomes -1 and the particle moves by -0.1.
  p.velocity = (p.velocity + g * dt) * keep;
  p.position += p.velocity * dt;
  p.rotation += p.spin * dt;
}

// Sine and cosine of an angle in degrees, to within 1e-5: the exact library call
// was a third of the cost of drawing a particle.
inline void sinCosDegrees(float degrees, float& s, float& c) {
  const float q = degrees * (1.0f / 90.0f);
  // Rounds to the nearest quarter turn; the half takes the sign of q because the cast cuts towards
  // zero. 200 degrees gives quarter 2 and a rest of 20, so the sine is -sin 20. -100 gives quarter
  // -1 and a rest of -10; `& 3` makes that -1 a 3.
  const int quarter = static_cast<int>(q + (q >= 0 ? 0.5f : -0.5f));
  const float r = (degrees - static_cast<float>(quarter) * 90.0f) * kDegToRad;  // within +-pi/4
  const float r2 = r * r;
  // Taylor series in nested form, up to the 7th power for the sine and the 8th for the cosine. So
  // few terms are enough only because r stays within an eighth of a turn.
  const float sr = r * (1 - r2 * (1.0f / 6 - r2 * (1.0f / 120 - r2 * (1.0f / 5040))));
  const float cr = 1 - r2 * (0.5f - r2 * (1.0f / 24 - r2 * (1.0f / 720 - r2 * (1.0f / 40320))));
  // Turn (sin r, cos r) on by the whole quarter turns.
  const int k = quarter & 3;
  s = k == 0 ? sr : k == 1 ? cr : k == 2 ? -sr : -cr;
  c = k == 0 ? cr : k == 1 ? -sr : k == 2 ? -cr : sr;
}

// Clamped before the cast, which could not hold a value outside 0 to 255; the added half rounds to
// nearest, so 0.5 gives 128.
inline std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Indices of consecutive quads, shared by every system.
const int* quadIndices(int quads) {
  // Grows and never shrinks, and only the missing quads are filled in. Growing may move the
  // memory, so a returned pointer holds only until a call that asks for more quads. Quad 1 reads
  // 4, 5, 6, 4, 6, 7.
  static std::vector<int> indices;
  std::size_t need = static_cast<std::size_t>(quads) * 6;
  if (indices.size() < need) {
    std::size_t have = indices.size() / 6;
    indices.resize(need);
    for (std::size_t q = have; q < static_cast<std::size_t>(quads); ++q) {
      int b = static_cast<int>(q * 4);
      int* i = &indices[q * 6];
      i[0] = b;
      i[1] = b + 1;
      i[2] = b + 2;
      i[3] = b;
      i[4] = b + 2;
      i[5] = b + 3;
    }
  }
  return indices.data();
}

}  // namespace

template <class Fn>
void ParticleSystem::forEachInTree(Fn fn) {
  for (ParticleSystem* s : object().getComponentsInChildren<ParticleSystem>()) fn(*s);
}

void ParticleSystem::play() {
  forEachInTree([](ParticleSystem& s) { s.playSelf(); });
}

// Restarts the cycle but keeps the particles that are still alive.
void ParticleSystem::playSelf() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  emitting_ = true;
  // The delay is counted as negative time: with startDelay 0.5 the clock starts at -0.5, and
  // emitBetween does nothing until it passes 0.
  time_ = -std::max(0.0f, startDelay);
  rateCarry_ = 0;
  distanceCarry_ = 0;
  burstsFired_.assign(bursts.size(), 0);
  // A restart after a move does not draw a streak from the old place.
  lastOrigin_ = transform().position().xy();
}

// Living particles stay and go on moving, as simulate moves them whatever the flags say; isAlive
// stays true until the last one is gone.
void ParticleSystem::stop() {
  forEachInTree([](ParticleSystem& s) {
    s.playing_ = false;
    s.emitting_ = false;
  });
}

void ParticleSystem::clear() {
  forEachInTree([](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::isAlive() const {
  for (const ParticleSystem* s : object().getComponentsInChildren<ParticleSystem>())
    if (s->playing_ || !s->particles_.empty()) return true;
  return false;
}

// Works without playing, as emitOne looks at neither flag. The cap on particles still holds.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) emitOne({}, 0);
}

void ParticleSystem::onEnable() {
  if (playOnShow) playSelf();
}

void ParticleSystem::onDisable() {
  particles_.clear();
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::onLateUpdate() { simulate(world().time().deltaTime); }

void ParticleSystem::emitOne(Vec2 worldOffset, float preAge) {
  // Particles above the cap are dropped, not put off: the callers have already counted them as
  // emitted.
  if (particleCount() >= maxParticles) return;
  Random& rng = world().random();
  Vec2 at, dir{0, 1};
  switch (shape) {
    case ParticleShape::Circle: {
      Vec2 d = direction(rng.range(0, 360));
      // The square root spreads the points evenly over the disc: a random value of 0.25 lands at
      // half the radius, which encloses a quarter of the area.
      at = d * (shapeRadius * std::sqrt(rng.value()));
      dir = d;
      break;
    }
    case ParticleShape::Cone:
      at = {shapeRadius > 0 ? rng.range(-shapeRadius, shapeRadius) : 0.0f, 0};
      // 90 degrees is straight up, so a shapeAngle of 30 gives directions from 60 to 120.
      dir = direction(90 + (shapeAngle != 0 ? rng.range(-shapeAngle, shapeAngle) : 0.0f));
      break;
    case ParticleShape::Box:
      at = {rng.range(-shapeBox.x, shapeBox.x) * 0.5f, rng.range(-shapeBox.y, shapeBox.y) * 0.5f};
      break;
  }
  if (randomDirection) dir = direction(rng.range(0, 360));

  Particle p;
  p.velocity = dir * startSpeed.pick(rng);
  // Never zero, since submit divides age by lifetime.
  p.lifetime = std::max(1e-3f, startLifetime.pick(rng));
  p.size = startSize.pick(rng);
  p.rotation = startRotation.pick(rng);
  p.spin = angularVelocity.pick(rng);
  p.color = startColor;
  if (!palette.empty()) {
    const Color& c = palette[static_cast<std::size_t>(rng.rangeInt(0, static_cast<int>(palette.size()) - 1))];
    p.color = {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
  }
  // A world particle takes on the object's position, turn and scale once, at birth, and no longer
  // follows it. A local one stays in the object's space, and submit applies the transform on each
  // draw.
  if (simulationSpace == ParticleSpace::World) {
    const Affine& m = transform().localToWorld();
    p.position = m.apply(Vec3(at)).xy() + worldOffset;
    p.velocity = m.applyVector(Vec3(p.velocity)).xy();
    p.size *= areaScale(m);
    p.rotation += transform().rotationZ();
  } else {
    p.position = at;
  }
  // Emitted part-way through the step: it has already lived and moved a little.
  if (preAge > 0) {
    p.age = preAge;
    advance(p, gravityNow(), dragKeep(preAge), preAge);
  }
  particles_.push_back(p);
}

// Rate and bursts for the cycle times [from, to), a stretch of `dt` seconds of the step.
void ParticleSystem::emitBetween(float from, float to, float dt) {
  if (to <= 0 || !emissionEnabled) return;
  // Cuts off the part that still belongs to the start delay: a step from -0.1 to 0.3 emits for 0.3
  // seconds.
  from = std::max(from, 0.0f);
  const float span = to - from;
  // Continuous emission, spread evenly over the stretch and along the emitter's path.
  auto spread = [&](int n) {
    for (int k = 0; k < n; ++k) {
      // Middles of n equal parts: for n = 2, f is 0.25 and 0.75, and the earlier particle is the
      // older one.
      float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);  // 0..1 through the stretch
      // Measured back from the end of the step, because emitOne already places the particle at the
      // object's current position.
      Vec2 offset = simulationSpace == ParticleSpace::World ? lerp(stepFrom_, stepTo_, f) - stepTo_ : Vec2{};
      emitOne(offset, std::min(dt, span * (1 - f)));
    }
  };
  // The fraction is carried over, so low rates work at any frame rate: 10 per second at 0.016 s
  // adds 0.16 a step, and the seventh step reaches 1.12, emits one and keeps 0.12.
  rateCarry_ += std::max(0.0f, rateOverTime) * span;
  int n = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(n);
  spread(n);

  if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);  // bursts set after play
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    while (burstsFired_[i] < std::max(1, b.cycles)) {
      // With time 0, interval 0.1 and 3 cycles the burst is due at 0, 0.1 and 0.2. The end of the
      // stretch is excluded, so a burst due exactly at `to` waits for the next stretch, and one
      // due at or after the end of the cycle does not fire.
      float at = b.time + static_cast<float>(burstsFired_[i]) * std::max(0.0f, b.interval);
      if (at >= to) break;
      ++burstsFired_[i];
      for (int k = 0; k < b.count; ++k) emitOne({}, std::clamp(to - at, 0.0f, dt));
    }
  }
}

Vec2 ParticleSystem::gravityNow() const {
  if (gravity == 0) return {};
  return simulationSpace == ParticleSpace::World ? Vec2{0, -gravity} : gravityIn(transform().localToWorld(), gravity);
}

// Exponential, so the share does not depend on how time is cut into steps: with drag 2, one step
// of 0.5 s keeps about 0.37 of the velocity, and so do two steps of 0.25 s.
float ParticleSystem::dragKeep(float dt) const { return drag > 0 ? std::exp(-drag * dt) : 1.0f; }

void ParticleSystem::moveParticles(float dt) {
  const Vec2 g = gravityNow();
  const float keep = dragKeep(dt);
  std::size_t out = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    advance(p, g, keep, dt);
    // Survivors slide down over the dead ones, which keeps their order and so the order they are
    // drawn in.
    if (out != i) particles_[out] = p;
    ++out;
  }
  particles_.resize(out);
}

void ParticleSystem::simulate(float dt) {
  // Leaves lastOrigin_ alone, so movement during a step of no length counts in the next real one.
  if (dt <= 0) return;
  moveParticles(dt);
  const Vec2 here = transform().position().xy();
  stepFrom_ = lastOrigin_;
  stepTo_ = here;
  if (emitting_) {
    // Movement during the start delay emits nothing and is not made up for later, as lastOrigin_
    // moves on regardless. At 4 per unit, a move of 0.6 gives 2.4: two particles now and 0.4
    // carried.
    if (emissionEnabled && rateOverDistance > 0 && time_ >= 0) {
      distanceCarry_ += Vec2::distance(lastOrigin_, here) * rateOverDistance;
      int n = static_cast<int>(distanceCarry_);
      distanceCarry_ -= static_cast<float>(n);
      for (int k = 0; k < n; ++k) {
        float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
        Vec2 offset = simulationSpace == ParticleSpace::World ? lerp(lastOrigin_, here, f) - here : Vec2{};
        emitOne(offset, dt * (1 - f));
      }
    }
    // Walk the step through the cycle, wrapping into new cycles when looping.
    float left = dt;
    // A duration of 0 would leave the loop below without progress when looping.
    const float cycle = std::max(duration, 1e-3f);
    // With duration 1, time 0.9 and a step of 0.3, the first pass covers 0.9 to 1 and the second,
    // in a new cycle, 0 to 0.2.
    while (left > 0) {
      float end = std::min(time_ + left, cycle);
      emitBetween(time_, end, dt);
      left -= end - time_;
      time_ = end;
      if (time_ < cycle) break;
      if (!looping) {
        emitting_ = false;
        break;
      }
      time_ = 0;
      burstsFired_.assign(bursts.size(), 0);
    }
  }
  lastOrigin_ = here;
  // Without looping, playing ends with the last particle of the finished cycle.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::submit(DrawList& list, const Camera&) {
  if (particles_.empty()) return;
  const Texture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
  if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
    texture = sprite->texture.get();
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Rect r = sprite->rect.w > 0 && sprite->rect.h > 0 ? sprite->rect : Rect{0, 0, tw, th};
    u0 = r.x / tw;
    v0 = r.y / th;
    u1 = (r.x + r.w) / tw;
    v1 = (r.y + r.h) / th;
    // Particle size is the width of the quad; the height follows the sprite's proportions.
    aspect = r.h / r.w;
  }
  Affine2 m = list.worldToPixels();
  // The right-hand matrix applies first: object space to world, then world to pixels.
  if (simulationSpace == ParticleSpace::Local) m = m * Affine2::fromAffine(transform().localToWorld());

  const int count = particleCount();
  int first = 0;
  DrawVertex* v = list.reserveVertices(count * 4, first);
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    // endSize is a factor on the starting size: size 2 with endSize 0.5 is 1.5 at half its life.
    const float size = p.size * lerp(1.0f, endSize, t);
    Color c = {p.color.r * lerp(1.0f, endColor.r, t), p.color.g * lerp(1.0f, endColor.g, t),
               p.color.b * lerp(1.0f, endColor.b, t), p.color.a * lerp(1.0f, endColor.a, t)};
    // fadeIn is a share of the lifetime: at 0.2, a particle at t = 0.05 has a quarter of its
    // alpha.
    if (fadeIn > 0 && t < fadeIn) c.a *= t / fadeIn;
    const Color32 c8{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    float sn, cs;
    sinCosDegrees(p.rotation, sn, cs);
    const Vec2 ax = Vec2{cs, sn} * (size * 0.5f);
    // ax turned a quarter counter-clockwise, so the corners below run counter-clockwise from the
    // lower left, the order quadIndices counts on.
    const Vec2 ay = Vec2{-ax.y, ax.x} * aspect;
    const Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
    // World y points up while v grows down the image, so the lower corners take v1.
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int k = 0; k < 4; ++k, ++v) {
      Vec2 px = m.apply(corners[k]);
      v->x = px.x;
      v->y = px.y;
      v->r = c8.r;
      v->g = c8.g;
      v->b = c8.b;
      v->a = c8.a;
      v->u = uvs[k].x;
      v->v = uvs[k].y;
    }
  }
  list.addIndices(texture, quadIndices(count), count * 6, first);
}

Rect ParticleSystem::boundsWorld() const {
  Vec3 origin = transform().position();
  if (particles_.empty()) return {origin.x, origin.y, 0, 0};
  const bool local = simulationSpace == ParticleSpace::Local;
  const Affine& m = transform().localToWorld();
  float reach = 0;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Particle& p : particles_) {
    Vec2 w = local ? m.apply(Vec3(p.position)).xy() : p.position;
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    // The whole size rather than half, because a turned square's corner lies about 0.71 of its
    // size from the centre. The larger of 1 and endSize covers growing and shrinking alike.
    reach = std::max(reach, p.size * std::max(1.0f, endSize));
  }
  if (local) reach *= areaScale(m);
  return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
}

VB_REFLECT(ParticleSystem) {
  r.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnShow", &ParticleSystem::playOnShow)
      .field("startDelay", &ParticleSystem::startDelay)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startRotation", &ParticleSystem::startRotation)
      .field("angularVelocity", &ParticleSystem::angularVelocity)
      .field("startColor", &ParticleSystem::startColor)
      .field("palette", &ParticleSystem::palette)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("rateOverDistance", &ParticleSystem::rateOverDistance)
      .field("bursts", &ParticleSystem::bursts)
      .field("shape", &ParticleSystem::shape)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("shapeAngle", &ParticleSystem::shapeAngle)
      .field("shapeBox", &ParticleSystem::shapeBox)
      .field("randomDirection", &ParticleSystem::randomDirection)
      .field("endSize", &ParticleSystem::endSize)
      .field("endColor", &ParticleSystem::endColor)
      .field("fadeIn", &ParticleSystem::fadeIn)
      .field("sprite", &ParticleSystem::sprite)
      .method("play", &ParticleSystem::play)
      .method("stop", &ParticleSystem::stop)
      .method("clear", &ParticleSystem::clear)
      .method("emit", &ParticleSystem::emit);
}

}  // namespace vb
