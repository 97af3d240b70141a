#pragma once
// Tweens: a value changes from where it is when the tween starts (after its delay)
// to an end value over a duration, along an ease (OutQuad unless set).
//
//   Tween::scaleTo(t, {60, 60, 0}, 0.1f).onComplete([&] { Tween::scaleTo(t, {42.5f, 60.5f, 0}, 0.1f); });
//   Tween::localRotateTo(t, {0, 0, 1}, 0.2f).ease(Ease::InOutSine).loops(kInfiniteLoops, LoopType::Yoyo);
//   Tween::killTweensOf(transform());
//
// A tween plays at once (pause() holds it) and runs whether its object is shown or
// hidden; it vanishes, without callbacks, when its target is destroyed. Handles are
// cheap to copy and stay safe to use after the tween was killed or completed.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/value_node.h"

namespace vb {

class AudioSource;
class Camera;
class Component;
class RectTransform;
class SpriteRenderer;
class Transform;
class UIGraphic;

// Controls shared by tweens and sequences. An empty handle (default-made, or one a
// maker refused) does nothing and reads as inactive.
class TweenHandle {
 public:
  TweenHandle() = default;

  // True until the tween is killed, auto-killed after completing, or its target is destroyed.
  bool isActive() const;
  // Active, not paused and not complete.
  bool isPlaying() const;
  // The last loop ended (kept so when auto-kill is off).
  bool isComplete() const;
  // Seconds since play started, delay included.
  float elapsed() const;
  // Loops finished so far.
  int completedLoops() const;
  // Seconds from the start of play to the end, delay included; infinity for endless loops.
  float totalDuration() const;

  // Holds the tween where it is.
  void pause();
  // Goes on after pause(), or starts a tween made paused.
  void play();
  // Back to the start values (read when it first started) and plays again, from
  // before the delay or just after it; works after completion when auto-kill is off.
  void restart(bool includeDelay = true);
  // Jumps to the end value and fires on-complete (an endless tween ends its current loop).
  void complete();
  // Stops the tween for good; the value stays where it is and no callback fires,
  // unless `complete` asks to jump to the end and fire on-complete first.
  void kill(bool complete = false);

 protected:
  explicit TweenHandle(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
  // Settings; no-ops on an empty handle.
  void setEase(Ease ease, float overshoot, float period);
  void setDelay(float seconds);
  void setLoops(int count, LoopType type);
  void setId(std::string id);
  void setAutoKill(bool on);
  void setOnComplete(std::function<void()> fn);
  void setOnStepComplete(std::function<void()> fn);
  void setRelative(bool on);
  // Refuses control calls on a tween that a sequence drives (logged).
  bool controllable(const char* what) const;

  std::shared_ptr<detail::TweenNode> node_;
  friend class Sequence;
};

// The chainable settings, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  // The easing curve, with optional parameters (see engine/tween/ease.h).
  Self& ease(Ease e, float overshoot = std::numeric_limits<float>::quiet_NaN(),
             float period = std::numeric_limits<float>::quiet_NaN()) {
    setEase(e, overshoot, period);
    return self();
  }
  // Seconds to wait before starting; the start value is read after it.
  Self& delay(float seconds) {
    setDelay(seconds);
    return self();
  }
  // Plays `count` loops of the duration each (kInfiniteLoops for ever); a yoyo loop is one leg.
  Self& loops(int count, LoopType type = LoopType::Restart) {
    setLoops(count, type);
    return self();
  }
  // A name that the ...ById functions find it by.
  Self& id(std::string name) {
    setId(std::move(name));
    return self();
  }
  // On (the default) drops the tween once it completes; off keeps it for restart().
  Self& autoKill(bool on) {
    setAutoKill(on);
    return self();
  }
  // Called once when the last loop ends (or complete() is called).
  Self& onComplete(std::function<void()> fn) {
    setOnComplete(std::move(fn));
    return self();
  }
  // Called at the end of every loop, the last one included, before on-complete.
  Self& onStepComplete(std::function<void()> fn) {
    setOnStepComplete(std::move(fn));
    return self();
  }
  // Makes the tween wait for play() (chainable form of pause()).
  Self& paused() {
    pause();
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;

  // --- transforms (target: the transform's object) ---
  // World position to `end` (world units) over `duration` seconds.
  static Tween moveTo(Transform& transform, Vec3 end, float duration);
  // One world axis to a value (world units); the other axes stay free for other tweens.
  static Tween moveXTo(Transform& transform, float x, float duration);
  static Tween moveYTo(Transform& transform, float y, float duration);
  static Tween moveZTo(Transform& transform, float z, float duration);
  // World position by `delta` (world units) from where it is at the start.
  static Tween moveBy(Transform& transform, Vec3 delta, float duration);
  // The same in the parent's space.
  static Tween localMoveTo(Transform& transform, Vec3 end, float duration);
  static Tween localMoveXTo(Transform& transform, float x, float duration);
  static Tween localMoveYTo(Transform& transform, float y, float duration);
  static Tween localMoveZTo(Transform& transform, float z, float duration);
  // World Euler angles to `degrees`.
  static Tween rotateTo(Transform& transform, Vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
  // Local Euler angles to `degrees`.
  static Tween localRotateTo(Transform& transform, Vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
  // Local scale to a vector, or to the same value on all three axes.
  static Tween scaleTo(Transform& transform, Vec3 scale, float duration);
  static Tween scaleTo(Transform& transform, float uniform, float duration);
  // World position to `end` in `jumps` hops, each `height` world units high (a parabola
  // above the straight path); the ease shapes the travel as a whole.
  static Tween jumpTo(Transform& transform, Vec3 end, float height, int jumps, float duration);

  // --- sprites and cameras (target: the component) ---
  // Sprite colour, all four channels, to `end`.
  static Tween colorTo(SpriteRenderer& sprite, Color end, float duration);
  // Sprite alpha (0..1) to `alpha`; the colour channels are left to whoever sets them.
  static Tween fadeTo(SpriteRenderer& sprite, float alpha, float duration);
  // Orthographic size (half the view height, world units) to `size`. The camera's
  // position is its transform's: Tween::moveTo(camera.transform(), ...).
  static Tween orthoSizeTo(Camera& camera, float size, float duration);

  // --- UI ---
  // Colour of an image or text, all four channels, to `end` (target: the graphic).
  static Tween colorTo(UIGraphic& graphic, Color end, float duration);
  // Alpha of an image or text (0..1) to `alpha` (target: the graphic).
  static Tween fadeTo(UIGraphic& graphic, float alpha, float duration);
  // Anchored position (canvas units) to `end`, or one axis of it (target: the object,
  // as for its transform).
  static Tween anchorMoveTo(RectTransform& rect, Vec2 end, float duration);
  static Tween anchorMoveXTo(RectTransform& rect, float x, float duration);
  static Tween anchorMoveYTo(RectTransform& rect, float y, float duration);

  // --- sound (target: the source) ---
  // Source volume (0..1) to `volume`.
  static Tween volumeTo(AudioSource& source, float volume, float duration);

  // --- physics bodies (target: the body component), through engine/tween/body_hooks.h ---
  // Body position to `end` (world units).
  static Tween bodyMoveTo(Component& body, Vec2 end, float duration);
  // Body rotation to `degrees`, numerically (from 350 to 0 turns back through 180).
  static Tween bodyRotateTo(Component& body, float degrees, float duration);

  // --- anything else ---
  // A value read by `get` and written by `set`, to `end`; T is float, int, Vec2, Vec3 or Color.
  // The target is what kills find it by and what it dies with:
  //   Tween::to(image, [&] { return image.color; }, [&](Color c) { image.color = c; }, Color::black(), 1);
  template <class Get, class Set, class T>
  static Tween to(const TweenTarget& target, Get get, Set set, T end, float duration);
  // The same with no target: it lives until it completes or is killed.
  template <class Get, class Set, class T>
  static Tween to(Get get, Set set, T end, float duration) {
    return to(TweenTarget{}, std::move(get), std::move(set), end, duration);
  }

  // Makes the end value an offset from the start value.
  Tween& relative(bool on = true) {
    setRelative(on);
    return *this;
  }

  // --- many at once ---
  // Kills every tween of the target (and every sequence holding one); with `complete`,
  // they jump to their ends and fire on-complete first. Returns how many.
  static int killTweensOf(const TweenTarget& target, bool complete = false);
  // Active tweens of the target (sequences holding one count once).
  static int countTweensOf(const TweenTarget& target);
  // By the name given with id(); in the current world.
  static int killById(const std::string& id, bool complete = false);
  static int pauseById(const std::string& id);
  static int playById(const std::string& id);
  static int restartById(const std::string& id, bool includeDelay = true);
  // Every tween of the current world.
  static int killAll(bool complete = false);

  // Puts a made tween of `target` into its world's frame order, checking its
  // duration and end value (bad ones are logged and refused). For adapters.
  template <class T>
  static Tween adopt(const TweenTarget& target, std::shared_ptr<detail::TweenNode> node, const T& end, float duration,
                     const char* what) {
    if (!detail::TweenMath<T>::finite(end)) return refuse(what, "the end value is not a number");
    return adopt(target, std::move(node), duration, what);
  }

 private:
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenSettings<Tween>() { node_ = std::move(node); }
  static Tween adopt(const TweenTarget& target, std::shared_ptr<detail::TweenNode> node, float duration,
                     const char* what);
  static Tween refuse(const char* what, const char* why);
};

template <class Get, class Set, class T>
Tween Tween::to(const TweenTarget& target, Get get, Set set, T end, float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                "tweened values are float, int, Vec2, Vec3 or Color");
  struct FunctionAccess {
    mutable Get getter;
    mutable Set setter;
    T get() const { return static_cast<T>(getter()); }
    void set(const T& v) const { setter(v); }
  };
  auto node = std::make_shared<detail::ValueNode<T, FunctionAccess>>(
      target, FunctionAccess{std::move(get), std::move(set)}, end);
  return adopt<T>(target, std::move(node), end, duration, "value");
}

}  // namespace vb
