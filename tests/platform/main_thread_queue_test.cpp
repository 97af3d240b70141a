/*
 * Checks that work posted from other threads runs later, in order, on the thread that drains the
 * queue. The first two tests call drain by hand and cover many posting threads, a task that posts
 * another and a task that throws. The last one lets MainThreadQueueSystem drain inside a World,
 * where a small component records what its update sees.
 */
#include "engine/platform/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace {

TEST(MainThreadQueue, PostsFromManyThreadsRunOnTheDrainingThreadInOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        queue.post([&, t, i] {
          // The tasks need no lock around these vectors, since they all run one after another
          // inside drain.
          seen[t].push_back(i);
          ranOn.push_back(std::this_thread::get_id());
        });
    });
  }
  // Joining first makes the pending count final: 4 threads * 500 posts = 2000.
  for (auto& th : threads) th.join();
  EXPECT_EQ(queue.pending(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_TRUE(seen[0].empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.drain(), static_cast<std::size_t>(kThreads * kEach));
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
    // Order is promised within one posting thread; how the four interleave is left open.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  for (auto id : ranOn) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsAndAFailingTaskIsLogged) {
  MainThreadQueue queue;
  std::vector<std::string> order;
  queue.post([&] {
    order.push_back("first");
    queue.post([&] { order.push_back("posted while draining"); });
  });
  queue.post([] { throw std::runtime_error("bad remote value"); });
  queue.post([&] { order.push_back("after the failure"); });
  LevelLogCapture errors;
  // The count of 3 includes the task that threw, whose exception did not stop the third. The task
  // posted by the first is left out and makes up the next drain's 1.
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "after the failure"}));
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("bad remote value"), std::string::npos);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(order.back(), "posted while draining");
}

// Results queued before a frame are there when the frame's updates run.
class ResultReader : public Component {
  VB_COMPONENT(ResultReader, Component)
 public:
  // Must be set before the first frame, because onUpdate reads through it without a null check.
  int* value = nullptr;
  std::vector<int> seenInUpdates;

 protected:
  void onUpdate() override { seenInUpdates.push_back(*value); }
};

TEST(MainThreadQueue, TheSystemDrainsAtTheBeginningOfEachFrame) {
  MainThreadQueue queue;
  World world;
  world.addSystem<MainThreadQueueSystem>(queue);
  int value = 0;
  auto* reader = world.createObject("reader")->addComponent<ResultReader>();
  reader->value = &value;
  world.runFrame(1 / 60.0f);
  // The join guarantees that the task is queued before the second frame starts.
  std::thread([&] { queue.post([&] { value = 7; }); }).join();
  world.runFrame(1 / 60.0f);
  // The first frame sees 0. The second drains the queue before its updates, so the same pointer
  // already reads 7.
  EXPECT_EQ(reader->seenInUpdates, (std::vector<int>{0, 7}));
  EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
}  // namespace vb::test

VB_REFLECT(vb::test::ResultReader) {}
