// Full-screen fades: timing in alpha per second, the refused second begin, the
// local cover-and-wait cycle, and the scene fade that follows a load.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/shell/start/fade_local_transition.h"
#include "game/shell/start/fade_transition.h"
#include "tests/game/start_fixture.h"

namespace vb::test {
namespace {

class StartFade : public StartFixture {
 protected:
  // The `if constexpr` drops the `isLocal` line for other fade types, so `local` has no effect on
  // a FadeLocalTransition. By default a FadeTransition is made local here, and the scene fade test
  // passes false.
  template <class F>
  F* makeFade(bool local = true) {
    Object* o = world.createObject("Fade");
    F* f = o->addComponent<F>();
    if constexpr (std::is_same_v<F, FadeTransition>) f->isLocal = local;
    return f;
  }
};

TEST_F(StartFade, HiddenUntilBegunThenAlphaPerSecond) {
  auto* fade = makeFade<FadeTransition>();
  EXPECT_FALSE(fade->object().activeSelf());
  ASSERT_TRUE(fade->BeginFade());
  EXPECT_TRUE(fade->object().activeSelf());
  EXPECT_FLOAT_EQ(fade->alpha, 0.01f);
  seconds(0.5f);
  EXPECT_NEAR(fade->alpha, 0.41f, 1e-3f);  // 0.01 + 0.8 / s * 0.5 s
  ASSERT_TRUE(fade->overlay());
  EXPECT_NEAR(fade->overlay()->color.a, fade->alpha, 1e-6f);
}

TEST_F(StartFade, BeginWhileRunningIsRefusedAndChangesNothing) {
  auto* fade = makeFade<FadeTransition>();
  ASSERT_TRUE(fade->BeginFade());
  seconds(0.25f);
  // About 0.21 by now: 0.01 + 0.8 x 0.25. A begin that started over would put alpha back to 0.01,
  // so comparing with this value shows that the refused call left the running fade alone.
  float alpha = fade->alpha;
  EXPECT_FALSE(fade->BeginFade());
  EXPECT_FLOAT_EQ(fade->alpha, alpha);
  EXPECT_EQ(fade->fadeDir, 1);
  EXPECT_TRUE(fade->isActive);

  auto* other = makeFade<FadeLocalTransition>();
  ASSERT_TRUE(other->BeginFade());
  seconds(0.25f);
  alpha = other->alpha;
  EXPECT_FALSE(other->BeginFade());
  EXPECT_FLOAT_EQ(other->alpha, alpha);
}

TEST_F(StartFade, LocalFadeCoversWaitsAndUncoversOnRequest) {
  auto* fade = makeFade<FadeTransition>();
  int covered = 0, uncovered = 0;
  fade->onFadeOut([&] { ++covered; });
  fade->onFadeComplete([&] { ++uncovered; });
  fade->BeginFade();
  // 1.2375 s is 75 frames at 60 a second and 78 are run, so the cover is complete with three
  // frames to spare.
  seconds(1.3f);  // 0.99 / 0.8 s to cover
  EXPECT_EQ(covered, 1);
  EXPECT_FLOAT_EQ(fade->alpha, 1);
  // The cover callback must not fire again while the fade waits, and without forceFadeIn() the
  // fade stays at alpha 1 for as long as it is left.
  seconds(2);  // waits covered
  EXPECT_EQ(covered, 1);
  EXPECT_FLOAT_EQ(fade->alpha, 1);
  EXPECT_EQ(uncovered, 0);
  fade->forceFadeIn();
  seconds(1.3f);
  EXPECT_EQ(uncovered, 1);
  EXPECT_FALSE(fade->isActive);
  EXPECT_FALSE(fade->object().activeSelf());
  EXPECT_FALSE(fade->object().destroyRequested());
  EXPECT_TRUE(fade->BeginFade()) << "a local fade can run again";
}

TEST_F(StartFade, SceneFadeLoadsBehindItselfThenUncoversAndGoes) {
  auto* fade = makeFade<FadeTransition>(false);
  // The fade destroys its own object at the end, so a raw pointer would dangle. The handle tests
  // false once the object is gone, and from the load on the test reads the fade through it.
  Handle<FadeTransition> handle(fade);
  fade->onFadeOut([this] { scenes->loadScene("next"); });
  fade->BeginFade();
  seconds(1.3f);
  ASSERT_EQ(scenes->activeSceneName(), "next");
  ASSERT_TRUE(handle) << "kept across the load";
  EXPECT_EQ(handle->fadeDir, -1);
  EXPECT_TRUE(world.find("Marker-next"));
  // Uncovering takes 0.8 / 60, about 0.013, off alpha in a frame. The few frames left of the 78
  // after the cover leave it near 0.96, which shows that the new scene appeared behind an almost
  // full cover.
  EXPECT_GT(handle->alpha, 0.9f);
  // From full cover the way back takes 1 / 0.8 = 1.25 s, or 75 frames, and some of them have
  // already run.
  seconds(1.3f);
  EXPECT_FALSE(handle) << "destroyed once uncovered";
}

TEST_F(StartFade, LocalTransitionTurnsBackByItself) {
  auto* fade = makeFade<FadeLocalTransition>();
  // A fade that was never begun counts as complete. It turns incomplete at BeginFade() and
  // complete again after uncovering.
  EXPECT_TRUE(fade->isComplete());
  int covered = 0, uncovered = 0;
  fade->onFadeOut([&] { ++covered; });
  fade->onFadeComplete([&] { ++uncovered; });
  fade->BeginFade();
  EXPECT_FLOAT_EQ(fade->alpha, 0.1f);
  EXPECT_FALSE(fade->isComplete());
  // 1.125 s is 68 frames and 72 are run, so the fade has already turned round and is a few frames
  // into uncovering, with no forceFadeIn() call.
  seconds(1.2f);  // 0.9 / 0.8 s to cover
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(fade->fadeDir, -1);
  EXPECT_TRUE(fade->isFullFade);
  seconds(1.3f);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(uncovered, 1);
  EXPECT_TRUE(fade->isComplete());
  EXPECT_FALSE(fade->object().activeSelf());
}

}  // namespace
}  // namespace vb::test
