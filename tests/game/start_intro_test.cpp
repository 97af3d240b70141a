// The intro: the "Loading" text's timing after the video gets ready, the load
// that follows, the video's end, and the give-up on a video that never prepares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/video_player.h"
#include "engine/ui/text.h"
#include "game/shell/start/intro.h"
#include "game/shell/start/load_intro.h"
#include "tests/game/start_fixture.h"

namespace vb::test {
namespace {

class StartIntro : public StartFixture {
 protected:
  // A loader with its text, and an intro object (hidden until show()).
  void build(bool withVideo, float videoSeconds = 30) {
    Object* textObject = world.createObject("LoadingText");
    text = textObject->addComponent<UIText>();
    // Fully transparent at the start, so a later alpha above 0 shows that the loader has brought
    // the text in.
    text->color = Color{1, 1, 1, 0};
    loader = world.createObject("Loader")->addComponent<LoadIntro>();
    loader->scene = "next";
    loader->LoadingText = Handle<UIText>(text);
    introObject = world.createObject("Intro");
    // The components are added while the object is inactive, so the intro's clock starts when a
    // test activates it and not during build(). A test can still change fields such as
    // `prepareTimeout` or the loader's `scene` before that.
    introObject->setActive(false);
    if (withVideo) {
      video = introObject->addComponent<VideoPlayer>();
      video->duration = videoSeconds;
    }
    intro = introObject->addComponent<Intro>();
  }

  UIText* text = nullptr;
  LoadIntro* loader = nullptr;
  Object* introObject = nullptr;
  VideoPlayer* video = nullptr;
  Intro* intro = nullptr;
};

TEST_F(StartIntro, LoadingTextStartsAfterTheVideoIsReadyAndCycles) {
  build(true);
  loader->scene = "never";  // a load that never ends keeps the start scene up
  introObject->setActive(true);
  // build() never sets `loadIntro`, so the intro has to find the loader by itself.
  ASSERT_TRUE(intro->loadIntro);
  double ready = -1;
  std::vector<std::pair<double, std::string>> changes;
  std::string last = text->text;
  // 7 s is just enough. The sixth change is due 5.75 + 5 x 0.2 = 6.75 s after the video is ready,
  // and ready comes at 0.15 s at the latest, which makes 6.9 s.
  for (int i = 0; i < 60 * 7; ++i) {
    world.runFrame(kFrame);
    if (ready < 0 && video->isPlaying()) ready = world.time().time;
    if (text->text != last) {
      last = text->text;
      changes.emplace_back(world.time().time, last);
    }
  }
  ASSERT_GE(ready, 0);
  EXPECT_LE(ready, 0.15) << "checked every 0.1 s";
  const char* expected[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
  ASSERT_GE(changes.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(changes[i].second, expected[i]) << "change " << i;
    // Times are measured from the frame in which the video was first seen playing, not from the
    // activation, because the loader's wait starts there. Change 3, "Loading...", is due at 5.75 +
    // 0.6 = 6.35 s after it.
    EXPECT_NEAR(changes[i].first - ready, 5.75 + 0.2 * i, 0.05) << "change " << i;
  }
  EXPECT_TRUE(logged("no scene named 'never'"));
}

TEST_F(StartIntro, NextSceneLoadsHalfASecondAfterTheText) {
  build(true);
  introObject->setActive(true);
  // With the video ready at 0.1 s, the text changes at 5.85, 6.05 and 6.25 s and the load comes at
  // 6.35 s. So 6.2 s falls on "Loading." in the old scene, and the further 0.2 s goes just past
  // the load.
  seconds(6.2f);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  EXPECT_EQ(text->text, "Loading.");
  seconds(0.2f);
  EXPECT_EQ(scenes->activeSceneName(), "next");
}

TEST_F(StartIntro, TextDarkensWhileLoading) {
  build(true);
  loader->scene = "never";
  introObject->setActive(true);
  // Shortly after the first "Loading", so the colour is caught part of the way from transparent
  // white to opaque black. One more second lets it reach the end exactly.
  seconds(5.9f);
  EXPECT_EQ(text->text, "Loading");
  EXPECT_GT(text->color.a, 0);
  EXPECT_LT(text->color.r, 1);
  seconds(1);
  EXPECT_EQ(text->color, (Color{0, 0, 0, 1}));
}

TEST_F(StartIntro, VideoEndHidesTheVideoAndMarksTheLoader) {
  build(true, 2);
  introObject->setActive(true);
  // Leaves 0.3 s for the video to get ready and for its end to be noticed, yet stays far below the
  // loader's own wait.
  seconds(2.3f);
  EXPECT_TRUE(loader->isVideoLoaded);
  EXPECT_FALSE(introObject->activeSelf());
  EXPECT_EQ(scenes->activeSceneName(), "first") << "the loader still waits its 5.75 s";
}

TEST_F(StartIntro, VideoThatNeverPreparesIsGivenUp) {
  // No VideoPlayer is added, so the intro never sees a ready video and its timeout has to end the
  // wait.
  build(false);
  intro->prepareTimeout = 2;
  introObject->setActive(true);
  seconds(1.8f);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  // Goes from 1.8 s to 2.3 s, across the 2 s timeout. The next scene is active by then, so giving
  // up also skips the 5.75 s wait that follows a ready video.
  seconds(0.5f);
  EXPECT_TRUE(logged("did not get ready"));
  EXPECT_EQ(scenes->activeSceneName(), "next");
}

}  // namespace
}  // namespace vb::test
