#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace vb {
namespace {
World* gCurrent = nullptr;
}

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  // What is still alive is destroyed as a scene unload would: disable and
  // destroy callbacks run, so services forget what they registered.
  World* running = gCurrent;
  gCurrent = this;
  for (const auto& root : roots_) requestDestroy(*root);
  flushDestroys();
  // Free everything before the scheduler and systems go.
  roots_.clear();
  templates_.clear();
  systems_.clear();
  gCurrent = running == this ? previous_ : running;
}

World& World::current() { return *gCurrent; }
World* World::currentOrNull() { return gCurrent; }

void World::markInWorld(Object& o, bool inWorld, int sceneId) {
  o.isInWorld_ = inWorld;
  o.sceneId_ = sceneId;
  for (const auto& c : o.children()) markInWorld(*c, inWorld, sceneId);
}

Object* World::createObject(const std::string& name, Object* parent) {
  return adopt(std::make_unique<Object>(*this, name), parent, parent ? parent->sceneId() : activeScene_);
}

Object* World::adopt(std::unique_ptr<Object> object, Object* parent, int sceneId) {
  Object* raw = object.get();
  raw->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
    sceneId = parent->sceneId_;
  } else {
    roots_.push_back(std::move(object));
  }
  markInWorld(*raw, true, sceneId);
  raw->transform_.markDirtyForce();
  std::vector<Object*> on, off;
  raw->collectActivationChanges(parent ? parent->activeInHierarchy_ : true, on, off);
  applyActivation(on, off);
  return raw;
}

Object* World::adoptTemplate(std::unique_ptr<Object> object) {
  Object* raw = object.get();
  raw->isTemplate_ = true;
  raw->parent_ = nullptr;
  templates_.push_back(std::move(object));
  return raw;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (r->sceneId_ == kPersistentScene) out.push_back(r.get());
  for (const auto& r : roots_)
    if (r->sceneId_ != kPersistentScene) out.push_back(r.get());
  return out;
}

std::vector<Object*> World::rootsOfScene(int sceneId) const {
  std::vector<Object*> out;
  for (const auto& r : roots_)
    if (r->sceneId_ == sceneId) out.push_back(r.get());
  return out;
}

namespace {
template <class Pred>
Object* findDepthFirst(Object& o, const Pred& pred) {
  if (!o.activeInHierarchy() || o.destroyRequested()) return nullptr;
  if (pred(o)) return &o;
  for (const auto& c : o.children())
    if (Object* f = findDepthFirst(*c, pred)) return f;
  return nullptr;
}
template <class Pred>
void collectDepthFirst(Object& o, const Pred& pred, std::vector<Object*>& out) {
  if (!o.activeInHierarchy() || o.destroyRequested()) return;
  if (pred(o)) out.push_back(&o);
  for (const auto& c : o.children()) collectDepthFirst(*c, pred, out);
}
}  // namespace

Object* World::find(const std::string& name) const {
  for (Object* r : roots())
    if (Object* f = findDepthFirst(*r, [&](const Object& o) { return o.name() == name; })) return f;
  return nullptr;
}

Object* World::findWithTag(const std::string& tag) const {
  for (Object* r : roots())
    if (Object* f = findDepthFirst(*r, [&](const Object& o) { return o.tag() == tag; })) return f;
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (Object* r : roots())
    collectDepthFirst(
        *r, [&](const Object& o) { return o.tag() == tag; }, out);
  return out;
}

void World::keepAcrossLoads(Object& object) {
  if (object.parent()) {
    Log::warning("only root objects can be kept across scene loads: '" + object.name() + "'");
    return;
  }
  markInWorld(object, true, kPersistentScene);
}

// --- lifecycle -------------------------------------------------------------

void World::activate(Component& c) {
  if (c.destroyRequested()) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    if (c.destroyRequested() || !c.object_->activeInHierarchy()) return;
  }
  if (!c.enabled_ || c.enabledNow_) return;
  c.enabledNow_ = true;
  if (!c.everEnabled_) {
    c.everEnabled_ = true;
    c.order_ = nextOrder_++;
    Live entry{&c, c.life_, c.executionOrder()};
    // An update loop may be walking the list: it gets the entry when it is done (the
    // component has not started, so it would not update in this walk anyway).
    if (walkingBehaviours_)
      behavioursAdded_.push_back(entry);
    else
      insertByExecutionOrder(behaviours_, entry, 0);
    // The start pass takes it in this same pass, after the start that is running.
    insertByExecutionOrder(pendingStarts_, entry, startsFloor_);
  }
  c.onEnable();
}

void World::insertByExecutionOrder(std::vector<Live>& list, const Live& entry, std::size_t floor) {
  // Most components share order 0 and are appended; an earlier order goes before every later one.
  std::size_t at = list.size();
  while (at > floor && list[at - 1].executionOrder > entry.executionOrder) --at;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

void World::deactivate(Component& c, bool objectHidden) {
  if (c.enabledNow_) {
    c.enabledNow_ = false;
    c.onDisable();
  }
  if (objectHidden) scheduler_.stopAll(c);
}

void World::applyActivation(const std::vector<Object*>& on, const std::vector<Object*>& off) {
  for (Object* o : off) {
    // Index loops: a callback may add components.
    for (std::size_t i = 0; i < o->components_.size(); ++i) deactivate(*o->components_[i], true);
  }
  for (Object* o : on) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (!o->activeInHierarchy_) break;  // hidden again by a callback
      activate(*o->components_[i]);
    }
  }
}

void World::runPendingStarts() {
  // Index loop: components enabled by a start run their own start in this same pass.
  std::vector<Live> waiting;
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    startsFloor_ = i + 1;
    Live entry = pendingStarts_[i];
    if (!entry.life->usable() || entry.component->started_) continue;
    Component& c = *entry.component;
    if (!c.enabledNow_) {
      waiting.push_back(entry);  // starts once it is enabled again
      continue;
    }
    c.started_ = true;
    c.onStart();
  }
  startsFloor_ = 0;
  pendingStarts_ = std::move(waiting);
}

void World::runBehaviours(void (Component::*hook)()) {
  // The list does not change during the walk: components enabled by a hook join it afterwards.
  walkingBehaviours_ = true;
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Live& e = behaviours_[i];
    if (!e.life->usable()) continue;
    Component& c = *e.component;
    if (c.started_ && c.enabledNow_) (c.*hook)();
  }
  walkingBehaviours_ = false;
  std::vector<Live> added = std::move(behavioursAdded_);
  behavioursAdded_.clear();
  for (const Live& e : added)
    if (e.life->alive) insertByExecutionOrder(behaviours_, e, 0);
}

// --- destroy ---------------------------------------------------------------

namespace {
void markDestroyRequested(Object& o) {
  o.lifeToken()->destroyRequested = true;
  for (const auto& c : o.components()) c->lifeToken()->destroyRequested = true;
  for (const auto& child : o.children()) markDestroyRequested(*child);
}
}  // namespace

void World::requestDestroy(Object& o) {
  if (o.destroyRequested()) return;
  markDestroyRequested(o);
  destroyObjects_.push_back({&o, o.life_});
}

void World::requestDestroy(Component& c) {
  if (c.destroyRequested()) return;
  c.life_->destroyRequested = true;
  destroyComponents_.push_back({&c, c.life_});
}

void World::requestDestroyAfter(Object& o, float seconds) {
  if (std::isnan(seconds))
    Log::warning("destroy of '" + o.name() +
                 "' after a delay that is not a number: destroyed at the end of this frame");
  if (!(seconds > 0)) {
    requestDestroy(o);
    return;
  }
  if (o.destroyRequested()) return;
  timedDestroys_.push_back({&o, o.life_, time_.time, time_.frameCount, seconds});
}

void World::runTimedDestroys() {
  // The same clock as delayed calls: not in the frame it was asked, then once the seconds have passed.
  constexpr double kTimeEpsilon = 1e-6;
  std::vector<Object*> due;
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    if (!t.life->usable()) return true;  // destroyed sooner
    if (time_.frameCount <= t.frame || time_.time - t.start + kTimeEpsilon < t.seconds) return false;
    due.push_back(t.object);
    return true;
  });
  for (Object* o : due) requestDestroy(*o);
}

void World::destroyNow(Component& c) {
  if (c.tornDown_) return;
  c.tornDown_ = true;
  bool wasCreated = c.created_;
  if (c.enabledNow_) {
    c.enabledNow_ = false;
    c.onDisable();
  }
  scheduler_.stopAll(c);
  scheduler_.cancelAllInvokes(c);
  if (wasCreated) c.onDestroy();
  scheduler_.stopAll(c);  // routines started by onDestroy do not outlive it
}

void World::destroyNow(Object& o) {
  // Children go first, then the object's own components, in order. Callbacks may move
  // children in or out and add components: passes repeat until every one still here
  // has been torn down once.
  const bool first = !o.tornDown_;
  o.tornDown_ = true;
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
      if (o.children_[i]->tornDown_) continue;
      destroyNow(*o.children_[i]);
      again = true;
    }
    if (again) continue;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      if (o.components_[i]->tornDown_) continue;
      destroyNow(*o.components_[i]);
      again = true;
    }
  }
  if (!first) return;
  // Index loop: a system may be added while another one works.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onObjectDestroyed(*this, o);
}

void World::parentChanged(Object& o) {
  // A dying subtree stays doomed wherever its parts go: what moves under it dies with
  // it, and what leaves it is destroyed on its own in the same flush.
  if (o.parent_ && o.parent_->destroyRequested())
    markDestroyRequested(o);
  else if (o.destroyRequested())
    destroyObjects_.push_back({&o, o.life_});
}

void World::flushDestroys() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Live& e : components) {
      if (!e.life->alive) continue;
      Component& c = *e.component;
      destroyNow(c);
      auto& list = c.object_->components_;
      std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
      ++Object::structureVersion_;
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (const PendingObject& p : objects) {
      if (!p.life->alive) continue;  // freed with a parent already
      Object& o = *p.object;
      destroyNow(o);
      auto& siblings = siblingsOf(o);
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& q) { return q.get() == &o; });
      if (it != siblings.end()) siblings.erase(it);  // frees the subtree
    }
  }
  if (!walkingBehaviours_) std::erase_if(behaviours_, [](const Live& e) { return !e.life->alive; });
}

void World::unloadScene(int sceneId) {
  for (Object* r : rootsOfScene(sceneId)) requestDestroy(*r);
  flushDestroys();
}

// --- notifications -----------------------------------------------------------

template <class Fn>
void World::forEachActiveComponent(Fn fn) {
  std::vector<Live> live;
  for (Object* r : roots()) {
    for (Component* c : r->getComponentsInChildren<Component>(false)) live.push_back({c, c->life_});
  }
  for (const Live& e : live)
    if (e.life->usable() && e.component->enabledNow_) fn(*e.component);
}

void World::notifySceneLoaded(const std::string& sceneName) {
  forEachActiveComponent([&](Component& c) { c.onSceneLoaded(sceneName); });
}

void World::notifyPause(bool paused) {
  forEachActiveComponent([&](Component& c) { c.onPause(paused); });
}

void World::notifyQuit() {
  forEachActiveComponent([&](Component& c) { c.onQuit(); });
}

// --- the frame -----------------------------------------------------------------

void World::forEachSystem(void (System::*hook)(World&)) {
  // Index loop: a system added during a hook (made on first use) is safe and runs from its place on.
  for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)(*this);
}

void World::runFrame(float dt) {
  // 1. time and input
  if (time_.frameCount > 0) time_.time += time_.deltaTime;
  time_.deltaTime = dt;
  ++time_.frameCount;
  forEachSystem(&System::onFrameBegin);

  // 2. fixed steps
  accumulator_ += dt;
  const double step = time_.fixedDeltaTime;
  while (accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    FixedStepScope inStep(time_);
    runBehaviours(&Component::onPhysicsStep);
    forEachSystem(&System::onFixedStep);  // physics delivers its contact callbacks here
  }

  // 3. pending starts, 4. updates
  runPendingStarts();
  runBehaviours(&Component::onUpdate);

  // 5. routines, delayed calls, timed destroys
  scheduler_.resumeFrame();
  runTimedDestroys();

  // 6. tweens
  forEachSystem(&System::onAnimate);

  // 7. late updates
  runBehaviours(&Component::onLateUpdate);
  forEachSystem(&System::onBeforeRender);

  // 8. render
  forEachSystem(&System::onRender);

  // 9. end of frame
  scheduler_.resumeEndOfFrame();
  flushDestroys();
  forEachSystem(&System::onFrameEnd);
}

}  // namespace vb
