/*
 * Runs a clock per layer over keyed states and writes the sampled values into the transforms,
 * tints and active flags of scene objects. enter resolves the track paths of a state into handles,
 * apply samples the keys through those handles on each update, and takeTransition may then enter
 * another state. The targets of a layer run parallel to the tracks of its state, so enter adds one
 * even when no object is found. Layers hold plain pointers into the controller, so a changed
 * controller needs enterDefaults, which setController and onEnable both call. Triggers and
 * booleans are shared between the layers.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/tint_targets.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

namespace {
// Frame times add up in steps like 1/60 s; an end this close counts as reached.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

// A scene names an animator file, or writes the states inline.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>>
    : FieldCodecCopyAssign<std::shared_ptr<const AnimatorController>> {
  // Returns an empty string on success and the error otherwise. Inline states with some bad items
  // are still used and their problems logged; when an inline object gives nothing usable, `out`
  // keeps its earlier value and the first problem is returned.
  static std::string read(const Json& j, std::shared_ptr<const AnimatorController>& out, FieldReader& reader) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (j.is_string()) {
      out = AnimatorController::load(j.get<std::string>());
      return out ? std::string() : "cannot use the animator file '" + j.get<std::string>() + "'";
    }
    if (!j.is_object()) return "expected an animator file path or an object with \"states\"";
    std::vector<std::string> problems;
    auto parsed = AnimatorController::parse(j, reader.file + " (inline animator)", problems);
    if (!parsed) return problems.empty() ? "not an animator" : problems.front();
    for (const auto& p : problems) Log::error(p);
    out = std::move(parsed);
    return {};
  }
};

VB_REFLECT(Animator) {
  r.field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .method("play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play))
      .method("setTrigger", &Animator::setTrigger);
}

Animator::Animator() = default;
Animator::~Animator() = default;

std::string Animator::describe() const {
  return "animator on '" + object().name() + "'" + (controller ? " (" + controller->file + ")" : std::string());
}

int Animator::layerIndex(const std::string& name) const {
  if (!controller) return -1;
  for (std::size_t i = 0; i < controller->layers.size(); ++i)
    if (controller->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  if (!controller) {
    Log::warning(describe() + ": has no states to play '" + state + "'");
    return;
  }
  const auto& layers = controller->layers;
  if (layer >= static_cast<int>(layers.size()) || layer < -1) {
    Log::warning(describe() + ": no layer " + std::to_string(layer) + " to play '" + state + "'");
    return;
  }
  // Layer -1 walks from 0 to the last layer and stops at the first that has the state; layer 2
  // looks at 2 alone.
  for (int i = layer < 0 ? 0 : layer; i < (layer < 0 ? static_cast<int>(layers.size()) : layer + 1); ++i) {
    if (const AnimatorState* s = layers[i].findState(state)) {
      // Normalized 1.5 in a state of 2 s starts at 3 s; apply wraps that for a loop and holds the
      // end otherwise.
      enter(i, *s, std::max(0.0f, normalizedTime) * s->duration);
      return;
    }
  }
  Log::warning(describe() + ": no state '" + state + "'");
}

std::string Animator::currentState(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].state) return {};
  return layers_[layer].state->name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].state) return 0;
  const LayerState& l = layers_[layer];
  // A still state counts as at its end. Time is not wrapped, so a loop goes past 1.
  return l.state->duration > 0 ? l.time / l.state->duration : 1;
}

void Animator::setTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::setBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::enter(int layer, const AnimatorState& state, float time) {
  // Skipped layers get a null state, which the other methods test for. A transition enters a layer
  // that already exists, so the reference takeTransition holds survives.
  if (layer >= static_cast<int>(layers_.size())) layers_.resize(layer + 1);
  LayerState& l = layers_[layer];
  l.state = &state;
  l.time = time;
  l.targets.clear();
  for (const PropertyTrack& t : state.tracks) {
    Target target;
    // Paths are looked up here only; an object that appears under the path later is found when the
    // state is entered again.
    Object* o = t.path.empty() ? &object() : object().find(t.path);
    if (!o) {
      Log::warning(describe() + ": state '" + state.name + "' animates '" + t.path + "', which is not there");
    } else {
      target.object = Handle<Object>(o);
      if (t.property == AnimatedProperty::Color || t.property == AnimatedProperty::Alpha) {
        target.tinted = Handle<Component>(findTintTarget(*o, target.access));
        if (!target.tinted)
          Log::warning(describe() + ": state '" + state.name + "' tints '" + o->name() +
                       "', which has nothing with a colour");
      }
    }
    l.targets.push_back(std::move(target));
  }
  // Poses at once, so the new state shows without waiting for the next update.
  apply(l);
}

void Animator::apply(LayerState& l) {
  const AnimatorState& s = *l.state;
  // A loop wraps (3 s in a state of 2 s samples at 1 s); a one-shot holds its end.
  float time = s.duration <= 0                     ? 0
               : s.loop                            ? std::fmod(l.time, s.duration)
               : l.time + kTimeSlack >= s.duration ? s.duration
                                                   : l.time;
  for (std::size_t i = 0; i < s.tracks.size(); ++i) {
    const PropertyTrack& t = s.tracks[i];
    Object* o = l.targets[i].object.get();
    if (!o) continue;
    Transform& tr = o->transform();
    switch (t.property) {
      case AnimatedProperty::Position: {
        Vec2 v = sampleKeys(t.vectors, time, Vec2{});
        tr.setLocalPosition({v.x, v.y, tr.localPosition().z});
        break;
      }
      case AnimatedProperty::Scale: {
        Vec2 v = sampleKeys(t.vectors, time, Vec2{1, 1});
        tr.setLocalScale(Vec3{v.x, v.y, tr.localScale().z});
        break;
      }
      case AnimatedProperty::Rotation: {
        Vec3 e = tr.localEulerAngles();
        e.z = sampleKeys(t.numbers, time, 0.0f);
        tr.setLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::Color:
      case AnimatedProperty::Alpha: {
        Component* c = l.targets[i].tinted.get();
        if (!c) break;
        const TintAccess& a = *l.targets[i].access;
        // Starts from the present colour, so an alpha track leaves red, green and blue alone and
        // an empty key list changes nothing.
        Color v = a.get(*c);
        if (t.property == AnimatedProperty::Color)
          v = sampleKeys(t.colors, time, v);
        else
          v.a = sampleKeys(t.numbers, time, v.a);
        a.set(*c, v);
        break;
      }
      case AnimatedProperty::Active: {
        bool on = sampleKeys(t.numbers, time, 1.0f) >= 0.5f;
        if (o->activeSelf() != on) o->setActive(on);
        break;
      }
    }
  }
}

bool Animator::takeTransition(int layer) {
  LayerState& l = layers_[layer];
  const AnimatorState& s = *l.state;
  // The conditions a transition names must hold together. The trigger is tested last because a
  // match consumes it: a transition still waiting for its end or its boolean leaves it set. Layers
  // run in ascending order, so a trigger that two layers could use goes to the lower one.
  for (const StateTransition& t : s.transitions) {
    // Time keeps growing in a loop, so atEnd holds from the end of the first cycle on.
    if (t.atEnd && l.time + kTimeSlack < s.duration) continue;
    if (!t.boolean.empty() && getBool(t.boolean) != t.value) continue;
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      if (it == triggers_.end()) continue;
      triggers_.erase(it);
    }
    const AnimatorState* next = controller->layers[layer].findState(t.to);
    if (!next) continue;
    enter(layer, *next, 0);
    return true;
  }
  return false;
}

void Animator::update(float dt) {
  if (!controller) return;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    if (!layers_[i].state) continue;
    layers_[i].time += dt * speed;
    // The state's pose first (its last keys, when it ends now), then at most one
    // transition per layer and update, so a cycle of states cannot spin.
    apply(layers_[i]);
    takeTransition(i);
  }
}

void Animator::setController(std::shared_ptr<const AnimatorController> states) {
  // enterDefaults must follow at once: layers_ still points into the old controller, which may be
  // gone now.
  controller = std::move(states);
  enterDefaults();
}

void Animator::onEnable() { enterDefaults(); }

void Animator::enterDefaults() {
  layers_.clear();
  // Triggers are dropped, but booleans stay as they were set.
  triggers_.clear();
  if (!controller) return;
  for (std::size_t i = 0; i < controller->layers.size(); ++i) {
    const AnimatorLayer& layer = controller->layers[i];
    if (const AnimatorState* s = layer.findState(layer.defaultState)) enter(static_cast<int>(i), *s, 0);
  }
}

void Animator::onLateUpdate() { update(world().time().deltaTime); }

}  // namespace vb
