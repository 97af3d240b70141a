/*
 * Turns animator JSON into layers, states, tracks and transitions, and finds states by name. Text
 * goes through parseText to parse, which runs a Parser over the JSON; load puts file reading and a
 * cache in front of that. A bad item usually adds a problem and is left out or replaced by a
 * default, so a usable controller can come with problems. A null result means that the input could
 * not be read or held no states.
 */
#include "engine/anim/animator_controller.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/key_reader.h"
#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vb {

namespace {

using Json = nlohmann::json;

class Parser : KeyReader {
 public:
  using KeyReader::KeyReader;

  std::shared_ptr<AnimatorController> run(const Json& root, const std::string& file) {
    auto out = std::make_shared<AnimatorController>();
    out->file = file;
    if (!root.is_object()) return fail("an animator is an object with \"states\" or \"layers\"");
    // Without "layers" the root itself is read as the single layer, so an object with just
    // "states" is enough. Presence is checked first because operator[] on a const Json must not be
    // given a missing key.
    if (root.contains("layers")) {
      const Json& layers = root["layers"];
      if (!layers.is_array()) return fail("\"layers\" must be a list");
      for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].is_object()) {
          problem("layer " + std::to_string(i) + ": expected an object");
          continue;
        }
        // The fallback name uses the place in the list, also after a skipped item: if item 0 is
        // bad, an unnamed item 1 is called "Layer 1" but has index 0.
        out->layers.push_back(readLayer(layers[i], layers[i].value("name", "Layer " + std::to_string(i))));
      }
    } else {
      out->layers.push_back(readLayer(root, "Default"));
    }
    bool any = false;
    for (const auto& l : out->layers) any = any || !l.states.empty();
    if (!any) return fail("the animator has no states");
    return out;
  }

 private:
  AnimatorLayer readLayer(const Json& j, const std::string& name) {
    AnimatorLayer layer;
    layer.name = name;
    std::string where = "layer '" + name + "'";
    // A local copy, since items() refers to it during the loop below. Json objects are ordered by
    // key, so states end up in name order.
    const Json states = j.value("states", Json::object());
    if (!states.is_object()) {
      problem(where + ": \"states\" must be an object of states by name");
      return layer;
    }
    for (const auto& [stateName, s] : states.items()) layer.states.push_back(readState(s, stateName));
    layer.defaultState = j.value("default", std::string());
    // Names are checked once the states are in, as a default or a transition may name any of them.
    // A bad default is cleared rather than failing the layer.
    if (!layer.defaultState.empty() && !layer.findState(layer.defaultState)) {
      problem(where + ": default state '" + layer.defaultState + "' is not one of its states");
      layer.defaultState.clear();
    }
    for (auto& s : layer.states)
      std::erase_if(s.transitions, [&](const StateTransition& t) {
        if (layer.findState(t.to)) return false;
        problem(where + " state '" + s.name + "': goes to '" + t.to + "', which is not a state");
        return true;
      });
    return layer;
  }

  AnimatorState readState(const Json& j, const std::string& name) {
    AnimatorState state;
    state.name = name;
    std::string where = "state '" + name + "'";
    if (!j.is_object()) {
      problem(where + ": expected an object");
      return state;
    }
    Curve curve = Curve::Linear;
    if (j.contains("curve")) readCurve(j["curve"], curve, where);
    float lastKey = 0;
    const Json tracks = j.value("tracks", Json::array());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      PropertyTrack t;
      if (readTrack(tracks[i], t, curve, where + " track " + std::to_string(i))) {
        auto see = [&](const auto& keys) {
          // Relies on keys being in time order. With lists ending at 0.5 and 1.2 the state lasts
          // 1.2 s unless "duration" says otherwise.
          if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
        };
        see(t.vectors);
        see(t.numbers);
        see(t.colors);
        state.tracks.push_back(std::move(t));
      }
    }
    state.duration = lastKey;
    if (j.contains("duration") && readNumber(j["duration"], state.duration, where + " duration") &&
        state.duration < 0) {
      problem(where + ": \"duration\" must be 0 or more");
      state.duration = lastKey;
    }
    state.loop = j.value("loop", false);
    // "next" is short for a transition with atEnd alone. It goes in before the "transitions" list,
    // and since the first that holds is taken, it beats those once the end is reached.
    if (j.contains("next")) {
      if (j["next"].is_string())
        state.transitions.push_back({j["next"].get<std::string>(), "", "", true, true});
      else
        problem(where + ": \"next\" must name a state");
    }
    const Json transitions = j.value("transitions", Json::array());
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const Json& t = transitions[i];
      std::string at = where + " transition " + std::to_string(i);
      if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
        problem(at + ": needs \"to\", the state to go to");
        continue;
      }
      StateTransition out;
      out.to = t["to"].get<std::string>();
      out.trigger = t.value("trigger", "");
      out.boolean = t.value("bool", "");
      out.value = t.value("value", true);
      out.atEnd = t.value("atEnd", false);
      // With no condition it would hold on the first update, and the state would be left right
      // away.
      if (out.trigger.empty() && out.boolean.empty() && !out.atEnd) {
        problem(at + ": needs a \"trigger\", a \"bool\" or \"atEnd\": true");
        continue;
      }
      state.transitions.push_back(std::move(out));
    }
    return state;
  }

  bool readTrack(const Json& j, PropertyTrack& t, Curve curve, const std::string& where) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string()) {
      problem(where + ": needs a \"property\"");
      return false;
    }
    t.path = j.value("path", "");
    std::string p = j["property"].get<std::string>();
    std::string at = where + " (" + p + ")";
    auto vec = [this](const Json& v, Vec2Key& k, const std::string& w) { return readVec2(v, k.value, w, true); };
    auto number = [this](const Json& v, FloatKey& k, const std::string& w) { return readNumber(v, k.value, w); };
    auto color = [this](const Json& v, ColorKey& k, const std::string& w) { return readColor(v, k.value, w); };
    auto flag = [this](const Json& v, FloatKey& k, const std::string& w) {
      if (!v.is_boolean()) {
        problem(w + ": expected true or false");
        return false;
      }
      // Stored as a number so that active tracks can share FloatKey; Animator::apply shows the
      // object from 0.5 up.
      k.value = v.get<bool>() ? 1.0f : 0.0f;
      return true;
    };
    const Json keys = j.value("keys", Json());
    if (p == "position" || p == "scale") {
      t.property = p == "position" ? AnimatedProperty::Position : AnimatedProperty::Scale;
      return readKeys(keys, t.vectors, curve, at, vec);
    }
    if (p == "rotation" || p == "alpha") {
      t.property = p == "rotation" ? AnimatedProperty::Rotation : AnimatedProperty::Alpha;
      return readKeys(keys, t.numbers, curve, at, number);
    }
    if (p == "color") {
      t.property = AnimatedProperty::Color;
      return readKeys(keys, t.colors, curve, at, color);
    }
    if (p == "active") {
      t.property = AnimatedProperty::Active;
      if (!readKeys(keys, t.numbers, Curve::Stepped, at, flag)) return false;
      // Overrides whatever curve a key got: a linear run from 1 to 0 over 2 s would hide the
      // object just after 1 s, not at the second key.
      for (auto& k : t.numbers) k.curve = Curve::Stepped;
      return true;
    }
    problem(where + ": unknown property '" + p + "' (position, scale, rotation, color, alpha or active)");
    return false;
  }
};

}  // namespace

// The pointer goes into `states` and lasts only while that vector is left unchanged; Animator
// keeps such pointers. Of two equal names the first is found, and null means none.
const AnimatorState* AnimatorLayer::findState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const Json& root, const std::string& file,
                                                              std::vector<std::string>& problems) {
  try {
    // value() throws when a member has the wrong type, such as "loop": "yes". That ends the whole
    // parse, while problems noted before it stay in the list.
    return Parser(file, problems).run(root, file);
  } catch (const Json::exception& e) {
    problems.push_back(file + ": cannot be read: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimatorController> AnimatorController::parseText(const std::string& text, const std::string& file,
                                                                  std::vector<std::string>& problems) {
  Json root;
  std::string why;
  if (!parseJsonText(text, root, why)) {
    problems.push_back(file + ": " + why);
    return nullptr;
  }
  return parse(root, file, problems);
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& file) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  auto found = cache.find(file);
  if (found != cache.end()) return found->second;
  std::shared_ptr<AnimatorController> out;
  std::string text;
  std::string why;
  if (!readTextFile(assetPath(file), text, kMaxAssetFileBytes, &why)) {
    Log::error(file + ": cannot read the animator file (" + why + ")");
  } else {
    std::vector<std::string> problems;
    out = parseText(text, file, problems);
    for (const auto& p : problems) Log::error(p);
  }
  // A failure is stored as null too, so a bad file is read and logged once. The key is the path as
  // given. The shared controller holds no playing state: times and targets are in each Animator.
  cache[file] = out;
  return out;
}

}  // namespace vb
