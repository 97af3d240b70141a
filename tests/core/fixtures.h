#pragma once
// Components that record what happens to them, shared by the core tests.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/event_list.h"

namespace vb::test {

// Every call of a hook appends "label.hook" here.
std::vector<std::string>& journal();

class Recorder : public Component {
  VB_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  int updates = 0;
  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void ping() { note("ping"); }
  void say(std::string word) { note("say:" + word); }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override {
    ++updates;
    note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// A base type for lookups by base class.
class Controller : public Component {
  VB_COMPONENT(Controller, Component)
 public:
  virtual std::string kind() const = 0;
};

class MenuController : public Controller {
  VB_COMPONENT(MenuController, Controller)
 public:
  std::string kind() const override { return "menu"; }
};

// Holds references of every kind, for copies and scene files.
class Linker : public Component {
  VB_COMPONENT(Linker, Component)
 public:
  Handle<Object> target;
  Handle<Recorder> recorder;
  std::vector<Handle<Object>> list;
  float speed = 1;
  int count = 0;
  std::string text;
  Color tint;
  Vec3 offset;
  bool flag = false;
  int updatesSeen = 0;  // run-time state, not a field
  EventList onTouched;
};

inline void runFrames(World& w, int n, float dt = 1 / 60.0f) {
  for (int i = 0; i < n; ++i) w.runFrame(dt);
}

}  // namespace vb::test
