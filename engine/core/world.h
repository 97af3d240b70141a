#pragma once
// The world: every live object, the frame order, time, the random source and the
// scheduler. One world runs at a time; tests make their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/sched/scheduler.h"

namespace vb {

inline constexpr int kPersistentScene = -1;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run (the most recently made one still alive).
  static World& current();
  static World* currentOrNull();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }

  // A new, active object at the root of the active scene, or under parent.
  Object* createObject(const std::string& name, Object* parent = nullptr);
  // Puts a detached tree into the world (root of scene `sceneId`, or under parent)
  // and runs create and enable for what became active.
  Object* adopt(std::unique_ptr<Object> object, Object* parent, int sceneId);
  // Keeps an object template out of the scene: never active, never updated.
  Object* adoptTemplate(std::unique_ptr<Object> object);

  // Roots, in order; persistent ones first.
  std::vector<Object*> roots() const;
  std::vector<Object*> rootsOfScene(int sceneId) const;
  // First active object with this name / tag (depth first through the roots).
  Object* find(const std::string& name) const;
  Object* findWithTag(const std::string& tag) const;
  std::vector<Object*> findAllWithTag(const std::string& tag) const;
  template <class T>
  T* findFirstOfType(bool includeInactive = false) const {
    for (Object* r : roots())
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAllOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* r : roots()) {
      auto found = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }

  // Scene bookkeeping for the scene room.
  int activeSceneId() const { return activeScene_; }
  void setActiveSceneId(int id) { activeScene_ = id; }
  // Marks a root object (and its subtree) to survive scene loads.
  void keepAcrossLoads(Object& object);
  // Destroys every root of a scene now, running disable and destroy.
  void unloadScene(int sceneId);

  // Runs one frame of dt seconds, in the engine's frame order.
  void runFrame(float dt);
  void notifySceneLoaded(const std::string& sceneName);
  void notifyPause(bool paused);
  void notifyQuit();

  // Systems, run in the order added.
  template <class T, class... Args>
  T* addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs deferred destroys now (frame step 9; tests call it directly).
  void flushDestroys();
  void runPendingStarts();
  std::size_t behaviourCount() const { return behaviours_.size() + behavioursAdded_.size(); }

 private:
  friend class Object;
  friend class Component;
  struct Live {
    Component* component;
    std::shared_ptr<LifeToken> life;
    int executionOrder = 0;  // read once: the component may be gone when the list is next searched
  };

  static void markInWorld(Object& o, bool inWorld, int sceneId);
  void activate(Component& c);
  // Inserts after every entry of a lower or equal order, but not before index `floor`.
  static void insertByExecutionOrder(std::vector<Live>& list, const Live& entry, std::size_t floor);
  void deactivate(Component& c, bool objectHidden);
  void applyActivation(const std::vector<Object*>& on, const std::vector<Object*>& off);
  void requestDestroy(Object& o);
  void requestDestroy(Component& c);
  void requestDestroyAfter(Object& o, float seconds);
  void runTimedDestroys();
  void destroyNow(Object& o);
  void destroyNow(Component& c);
  // After o moved to another parent (or to the root).
  void parentChanged(Object& o);
  void runBehaviours(void (Component::*hook)());
  void forEachSystem(void (System::*hook)(World&));
  std::vector<std::unique_ptr<Object>>& siblingsOf(Object& o);
  template <class Fn>
  void forEachActiveComponent(Fn fn);

  Time time_;
  Random random_;
  Scheduler scheduler_{time_};
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Live> behaviours_;  // components in order of first enable
  // Enabled for the first time while behaviours_ is walked; inserted when the walk ends.
  std::vector<Live> behavioursAdded_;
  bool walkingBehaviours_ = false;
  std::vector<Live> pendingStarts_;
  // While starts run: where a component enabled by the running start may go at the earliest.
  std::size_t startsFloor_ = 0;
  struct PendingObject {
    Object* object;
    std::shared_ptr<LifeToken> life;
  };
  std::vector<PendingObject> destroyObjects_;
  std::vector<Live> destroyComponents_;
  struct TimedDestroy {
    Object* object;
    std::shared_ptr<LifeToken> life;
    double start;
    std::uint64_t frame;
    float seconds;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<std::unique_ptr<System>> systems_;
  std::uint64_t nextOrder_ = 1;
  double accumulator_ = 0;
  int activeScene_ = 1;
  World* previous_ = nullptr;
};

}  // namespace vb
