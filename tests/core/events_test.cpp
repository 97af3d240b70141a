/*
 * Checks how an event copes when its list of subscribers changes: duplicates, removal, changes
 * made while it is calling them, and destroyed subscribers. Listeners made by the fixture append
 * "name:value" to one shared vector, so a test reads the order of calls straight from its
 * contents. A slot, which holds one callback, is checked at the end.
 */
#include "engine/core/events.h"

#include <gtest/gtest.h>

#include "tests/core/fixtures.h"

namespace vb::test {
namespace {

class Listener : public Component {
  VB_COMPONENT(Listener, Component)
 public:
  std::vector<std::string>* out = nullptr;
  Event<int>* source = nullptr;
  std::string name = "l";
  void heard(int v) { out->push_back(name + ":" + std::to_string(v)); }
  void heardAndUnsubscribes(int v) {
    heard(v);
    source->remove(this, &Listener::heardAndUnsubscribes);
  }
  void heardAndSubscribesOther(int v) {
    heard(v);
    source->add(other, &Listener::heard);
  }
  Listener* other = nullptr;
};

class EventTest : public ::testing::Test {
 protected:
  Listener* make(const std::string& name) {
    auto* l = world.createObject(name)->addComponent<Listener>();
    l->out = &heard;
    l->source = &event;
    l->name = name;
    return l;
  }
  World world;
  Event<int> event;
  std::vector<std::string> heard;
};

TEST_F(EventTest, DuplicatesRunTwiceAndRemoveTakesTheMostRecentMatch) {
  Listener* a = make("a");
  Listener* b = make("b");
  event.add(a, &Listener::heard);
  event.add(b, &Listener::heard);
  event.add(a, &Listener::heard);
  event(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
  // The entries are a, b, a. Taking the last match leaves a, b; taking the first would leave b, a
  // and the next dispatch would begin with "b:2".
  EXPECT_TRUE(event.remove(a, &Listener::heard));
  heard.clear();
  event(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2"}));
  EXPECT_TRUE(event.remove(a, &Listener::heard));
  EXPECT_FALSE(event.remove(a, &Listener::heard)) << "removing what is not there does nothing";
}

TEST_F(EventTest, ChangesDuringDispatchCountFromTheNextDispatch) {
  Listener* a = make("a");
  Listener* b = make("b");
  a->other = b;
  event.add(a, &Listener::heardAndUnsubscribes);
  event.add(a, &Listener::heardAndSubscribesOther);
  // The first entry removes itself, yet the second still runs, hence "a:1" twice. The next
  // dispatch starts from heardAndSubscribesOther and b; it adds b once more, and that entry again
  // has to wait.
  event(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:1"})) << "b was added during the dispatch";
  heard.clear();
  event(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(EventTest, DestroyedListenersAreSkipped) {
  Listener* a = make("a");
  event.add(a, &Listener::heard);
  // The listener is never removed from the event, so it must stay silent both while its destroy is
  // pending and after the flush.
  a->object().destroy();
  event(1);
  world.flushDestroys();
  event(2);
  EXPECT_TRUE(heard.empty());
}

TEST(SlotTest, SetterReplacesTheCallback) {
  Slot<int> slot;
  int seen = 0;
  slot(5);  // empty: nothing happens
  slot.set([&](int v) { seen = v; });
  slot.set([&](int v) { seen = v * 10; });
  slot(2);
  EXPECT_EQ(seen, 20);
}

}  // namespace
}  // namespace vb::test

#include "engine/scene/reflect_impl.h"
VB_REFLECT(vb::test::Listener) {}
