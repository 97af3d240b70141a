#pragma once
// A world with input, the UI event system and the canvas system on an 800 x 600
// screen, and helpers that build canvases and elements and record pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace vb::test {

// Writes "<object>:<event>" for every pointer event its object gets.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  VB_COMPONENT(PointerLog, Component)
 public:
  std::vector<std::string>* log = nullptr;

  void onPointerDown(const PointerEvent&) override { add("down"); }
  void onPointerUp(const PointerEvent&) override { add("up"); }
  void onPointerClick(const PointerEvent&) override { add("click"); }
  void onPointerEnter(const PointerEvent&) override { add("enter"); }
  void onPointerExit(const PointerEvent&) override { add("exit"); }

 private:
  void add(const std::string& what) {
    if (log) log->push_back(object().name() + ":" + what);
  }
};

class UITest : public ::testing::Test {
 protected:
  static constexpr int kW = 800, kH = 600;

  void SetUp() override {
    Screen::set(kW, kH, 1);
    input = world.addSystem<Input>();
    events = world.addSystem<UIEventSystem>(world);
    canvases = world.addSystem<CanvasSystem>();
  }

  // A screen-space overlay canvas at the root.
  Canvas* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Object* o = world.createObject(name);
    auto* c = o->addComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->layout();
    return c;
  }

  // An element anchored at its parent's centre: pivot in the middle, `centre` in canvas units
  // from the parent's centre, with an image unless `image` is false.
  Object* element(Object* parent, const std::string& name, Vec2 centre, Vec2 size, bool image = true) {
    Object* o = world.createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->sizeDelta = size;
    r->setAnchoredPosition(centre);
    if (image) o->addComponent<UIImage>();
    return o;
  }
  Object* element(Canvas* parent, const std::string& name, Vec2 centre, Vec2 size, bool image = true) {
    return element(&parent->object(), name, centre, size, image);
  }

  PointerLog* logOn(Object* o) {
    auto* l = o->addComponent<PointerLog>();
    l->log = &log;
    return l;
  }

  // The screen pixel of a point given from the screen's centre (the overlay canvas's origin).
  static Vec2 px(Vec2 fromCentre) { return {kW / 2 + fromCentre.x, kH / 2 + fromCentre.y}; }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0f / 60.0f);
  }

  World world;
  Input* input = nullptr;
  UIEventSystem* events = nullptr;
  CanvasSystem* canvases = nullptr;
  std::vector<std::string> log;
};

}  // namespace vb::test
