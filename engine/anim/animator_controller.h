#pragma once
// The states of a frame-state animator: named states with keyed properties of
// the animator's object and its children, grouped in layers, with transitions
// on triggers, booleans or the end of a state. Read from JSON, either a file
// under assets/animators/ or written inline in a scene; the format is described
// in assets/skeletons/README.md.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation.h"

namespace vb {

// What a property track changes on its target object.
enum class AnimatedProperty {
  Position,  // local x and y, world units (z is kept)
  Scale,     // local x and y factors (z is kept)
  Rotation,  // local rotation about z, degrees
  Color,     // colour of the object's sprite, skeleton or UI image
  Alpha,     // only the alpha of that colour
  Active,    // shown (1) or hidden (0); always stepped
};

struct PropertyTrack {
  // Path of the target below the animator's object ("" is the object itself, "glass/liquid").
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Vec2Key> vectors;   // Position, Scale
  std::vector<FloatKey> numbers;  // Rotation, Alpha, Active
  std::vector<ColorKey> colors;   // Color
};

struct StateTransition {
  std::string to;       // state to go to
  std::string trigger;  // taken when this trigger is set (and then consumed)
  std::string boolean;  // taken while this boolean equals `value`
  bool value = true;
  bool atEnd = false;  // only once the state has played to its end
};

struct AnimatorState {
  std::string name;
  // Seconds; 0 means a still pose.
  float duration = 0;
  bool loop = false;
  std::vector<PropertyTrack> tracks;
  // Checked in order every update; the first that holds is taken.
  std::vector<StateTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  // Entered when the animator is enabled; empty plays nothing until asked.
  std::string defaultState;
  std::vector<AnimatorState> states;
  const AnimatorState* findState(const std::string& name) const;
};

class AnimatorController {
 public:
  // Where it came from, for messages.
  std::string file;
  std::vector<AnimatorLayer> layers;

  // Parses JSON; problems are added one a line, naming the file and the item. A
  // bad track or transition is left out; a file without states gives null.
  static std::shared_ptr<AnimatorController> parse(const nlohmann::json& root, const std::string& file,
                                                   std::vector<std::string>& problems);
  // Parses JSON text the same way; text that is not JSON is one problem and gives null.
  static std::shared_ptr<AnimatorController> parseText(const std::string& text, const std::string& file,
                                                       std::vector<std::string>& problems);
  // Reads a file of the asset folder once; later calls share it. Problems are logged.
  static std::shared_ptr<const AnimatorController> load(const std::string& file);
};

}  // namespace vb
