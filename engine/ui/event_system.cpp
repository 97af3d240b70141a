/*
 * Turns touches and the mouse into hover, press, click and drag calls on the objects under them.
 * Each frame onFrameBegin brings the current pointers to process(), which finds the top graphic at
 * the position, updates the hover, sends a press or drag and ends in release(). Press and drag
 * targets are kept apart per pointer, so a button in a list can lose its press while the list
 * scrolls. They are the nearest objects upwards with a fitting handler, whereas hover reaches the
 * whole chain of parents.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_raycast.h"

namespace vb {
namespace {

// The handlers of type H on an object's enabled components, in component order.
template <class H>
void handlersOn(const Object& o, std::vector<H*>& out) {
  out.clear();
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && !c->destroyRequested())
      if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
}

// The first object from `from` upwards with a handler of type H.
template <class H>
Object* handlerObject(Object* from) {
  std::vector<H*> found;
  for (Object* o = from; o; o = o->parent()) {
    handlersOn<H>(*o, found);
    if (!found.empty()) return o;
  }
  return nullptr;
}

// Gathers the handlers before the first call, so one that an earlier handler disables is still
// called. A null or dying object gets nothing, so callers can pass on an empty handle's result
// unchecked.
template <class H, class Fn>
void sendTo(Object* o, Fn fn) {
  if (!o || o->destroyRequested()) return;
  std::vector<H*> found;
  handlersOn<H>(*o, found);
  for (H* h : found) fn(*h);
}

Object* commonRoot(Object* a, Object* b) {
  for (Object* x = a; x; x = x->parent())
    for (Object* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

UIEventSystem* UIEventSystem::of(const World& world) { return world.system<UIEventSystem>(); }

UIEventSystem::Pointer& UIEventSystem::pointer(int id, bool isTouch) {
  // Matched by kind as well as id, so a finger and the mouse keep separate state even if their
  // numbers are equal.
  for (Pointer& p : pointers_)
    if (p.id == id && p.isTouch == isTouch) return p;
  Pointer p;
  p.id = id;
  p.isTouch = isTouch;
  pointers_.push_back(std::move(p));
  return pointers_.back();
}

void UIEventSystem::onFrameBegin(World& world) {
  const Input* input = Input::of(world);
  if (!input) return;
  for (Pointer& p : pointers_) p.seen = false;

  // Copies: handlers may change the input's state only through the next frame, but
  // a pointer list that grows while it is walked would not survive.
  std::vector<Touch> touches = input->touches();
  for (const Touch& t : touches) {
    Pointer& p = pointer(t.fingerId, true);
    p.seen = true;
    bool began = t.phase == TouchPhase::Began;
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (began && p.down) release(p, nullptr, false);  // a finger id reused without an end
    process(p, t.position, began, ended, t.phase == TouchPhase::Canceled);
  }

  Vec2 mouse = input->mousePosition();
  bool down = input->mouseButtonDown(), up = input->mouseButtonUp();
  // The mouse takes part only after a press or a movement; until then it hovers nothing.
  if (!mouseSeen_ && (down || mouse != lastMouse_)) mouseSeen_ = true;
  lastMouse_ = mouse;
  if (mouseSeen_) {
    Pointer& p = pointer(kMouseFingerId, false);
    p.seen = true;
    process(p, mouse, down, up, false);
  }

  // Touches that vanished without an end: released, no click.
  for (Pointer& p : pointers_)
    if (!p.seen && p.isTouch) {
      if (p.down) release(p, nullptr, false);
      updateHover(p, nullptr, eventOf(p, nullptr, {}));
    }
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.seen; }),
                  pointers_.end());
}

PointerEvent UIEventSystem::eventOf(const Pointer& p, Object* hit, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.hit = hit;
  e.pressed = p.press.get();
  e.dragging = p.dragging;
  return e;
}

void UIEventSystem::process(Pointer& p, Vec2 position, bool pressed, bool released, bool canceled) {
  // A touch that has just landed has no earlier position to measure from, so its delta is zero;
  // the mouse also moves while it is up.
  Vec2 delta = p.down || !p.isTouch ? position - p.position : Vec2{};
  p.position = position;
  UIGraphic* g = topGraphicAt(world_, position);
  Object* hit = g ? &g->object() : nullptr;

  if (pressed) {
    p.down = true;
    p.pressPosition = position;
    p.eligibleForClick = true;
    p.dragging = false;
    PointerEvent e = eventOf(p, hit, delta);
    updateHover(p, hit, e);
    Object* target = handlerObject<PointerDownHandler>(hit);
    if (target) {
      e.pressed = target;
      sendTo<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(e); });
    } else {
      // Without a down handler, the click handler's object becomes the press target, as release()
      // needs one to send a click.
      target = handlerObject<PointerClickHandler>(hit);
    }
    p.press = target ? Handle<Object>(target) : Handle<Object>();
    Object* drag = handlerObject<DragHandler>(hit);
    p.drag = drag ? Handle<Object>(drag) : Handle<Object>();
    e.pressed = p.press.get();
    sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onInitializePotentialDrag(e); });
  }

  if (!released) {
    PointerEvent e = eventOf(p, hit, delta);
    if (!p.isTouch || p.down) updateHover(p, hit, e);
    if (p.down) processDrag(p, e);
    return;
  }

  if (p.down) {
    PointerEvent e = eventOf(p, hit, delta);
    // The last movement is handled before the release, so a drag that crosses the threshold in
    // this very frame still takes the click from another object.
    processDrag(p, e);
    release(p, hit, !canceled);
  }
  // A lifted finger is over nothing, so its hover ends, while the mouse goes on hovering what it
  // hit.
  updateHover(p, p.isTouch ? nullptr : hit, eventOf(p, hit, delta));
}

void UIEventSystem::processDrag(Pointer& p, PointerEvent& e) {
  Object* drag = p.drag.get();
  if (!drag || e.delta == Vec2{}) return;
  // The distance is from the press point, not from the last frame: with a dragThreshold of 10, a
  // press at (100,100) becomes a drag at (106,108).
  if (!p.dragging && Vec2::distance(p.position, p.pressPosition) >= dragThreshold) {
    p.dragging = true;
    e.dragging = true;
    sendTo<DragHandler>(drag, [&](DragHandler& h) { h.onBeginDrag(e); });
  }
  if (!p.dragging) return;
  // Once the drag belongs to another object, the pressed one gets its up now and loses the click;
  // otherwise scrolling a list by one of its buttons could click the button. If both are the same
  // object, the press stays and can still end in a click.
  if (Object* pressed = p.press.get(); pressed && pressed != drag) {
    sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    p.eligibleForClick = false;
    p.press.reset();
    e.pressed = nullptr;
  }
  // Read again from the handle, as the handlers just called may have removed the object.
  sendTo<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onDrag(e); });
}

void UIEventSystem::release(Pointer& p, Object* hit, bool click) {
  PointerEvent e = eventOf(p, hit, {});
  Object* pressed = p.press.get();
  sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // The release must lead up to the same object as the press, so letting go over a button's label
  // counts and letting go beside the button does not.
  if (click && pressed && p.eligibleForClick && handlerObject<PointerClickHandler>(hit) == pressed)
    sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (p.dragging) sendTo<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onEndDrag(e); });
  p.press.reset();
  p.drag.reset();
  p.dragging = false;
  p.down = false;
  p.eligibleForClick = false;
}

void UIEventSystem::updateHover(Pointer& p, Object* newEnter, const PointerEvent& e) {
  Object* old = p.enter.get();
  // When the entered object is gone, its ancestors can no longer be reached through it, so the
  // exits are sent from the hovered list.
  if (!newEnter || !old) {
    std::vector<Handle<Object>> leaving;
    leaving.swap(p.hovered);
    for (const Handle<Object>& h : leaving)
      sendTo<PointerExitHandler>(h.get(), [&](PointerExitHandler& x) { x.onPointerExit(e); });
    p.enter.reset();
    if (!newEnter) return;
    old = nullptr;
  }
  if (old == newEnter) return;
  // Ancestors common to both get neither exit nor enter: moving from one child to its sibling
  // leaves the parent hovered.
  Object* root = commonRoot(old, newEnter);
  for (Object* t = old; t && t != root; t = t->parent()) {
    sendTo<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.onPointerExit(e); });
    p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(),
                                   [t](const Handle<Object>& h) { return h.rawPointer() == t || !h; }),
                    p.hovered.end());
  }
  p.enter = Handle<Object>(newEnter);
  for (Object* t = newEnter; t && t != root; t = t->parent()) {
    p.hovered.push_back(Handle<Object>(t));
    sendTo<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.onPointerEnter(e); });
  }
}

bool UIEventSystem::isPointerOverUI() const { return vb::isPointerOverUI(world_); }

Object* UIEventSystem::hoveredObject(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) return p.enter.get();
  return nullptr;
}

Object* UIEventSystem::pressedObject(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) return p.press.get();
  return nullptr;
}

}  // namespace vb
