#pragma once
// The frame-state animator: plays named states of an AnimatorController on the
// object and its children, one state per layer, advancing in the late update.
// Enabling the animator enters each layer's default state from its start.
//
//   pet->play("milk", pet->layerIndex("Default"), 0);
//   fade->play("fade");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace vb {

class AnimatorController;
struct AnimatorState;
struct TintAccess;

class Animator : public Component {
  VB_COMPONENT(Animator, Component)
 public:
  // The states: a file path ("animators/fade.json") or an inline object in the scene.
  std::shared_ptr<const AnimatorController> controller;
  // Speed of every layer: 1 is normal, 0 holds the pose.
  float speed = 1;

  Animator();
  ~Animator() override;

  // Takes other states and enters their default states.
  void setController(std::shared_ptr<const AnimatorController> states);
  // Plays a state from `normalizedTime` (0 is its start, 1 its end) on a layer;
  // layer -1 looks through every layer. An unknown state logs a warning and plays nothing.
  void play(const std::string& state, int layer, float normalizedTime = 0);
  // From its start, in whichever layer has it (scene bindings call this one).
  void play(const std::string& state) { play(state, -1, 0); }
  // Index of a layer by name; -1 when there is none.
  int layerIndex(const std::string& name) const;
  // The state playing on a layer; empty when none.
  std::string currentState(int layer = 0) const;
  // Time in the current state, in lengths of that state (1.5 is half way through a second loop).
  float normalizedTime(int layer = 0) const;

  // A trigger stays set until a transition uses it (or it is reset).
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  // Booleans are false until set.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;

  // Advances by dt seconds (times speed), takes transitions and poses the targets.
  void update(float dt);

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  struct Target {
    Handle<Object> object;
    Handle<Component> tinted;  // colour and alpha tracks
    const TintAccess* access = nullptr;
  };
  struct LayerState {
    const AnimatorState* state = nullptr;
    float time = 0;  // seconds in the state
    std::vector<Target> targets;
  };
  void enterDefaults();
  void enter(int layer, const AnimatorState& state, float time);
  void apply(LayerState& l);
  bool takeTransition(int layer);
  std::string describe() const;

  std::vector<LayerState> layers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
};

}  // namespace vb
