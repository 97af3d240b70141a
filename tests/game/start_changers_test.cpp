// Scene changers: a button that loads a scene, with or without a fade, the logo
// screen that changes scene after half a second, and the blinking loader.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/start/change_scene.h"
#include "game/shell/start/fade_transition.h"
#include "game/shell/start/load_screen.h"
#include "game/shell/start/scene_loader.h"
#include "tests/game/start_fixture.h"

namespace vb::test {
namespace {

// Follows a scene change from its trigger to the moment the new scene is active. ChangeScene is
// started by its button, by a covering fade or by the logo screen; SceneLoader waits and loads by
// index instead. Each test checks just before and just after the expected moment, using the active
// scene name and a counter on beforeChange. Components are set up on inactive objects, because
// their fields must be filled in before they are enabled.
class StartChangers : public StartFixture {
 protected:
  // A ChangeScene to "next" on a new object; fields are set before it is enabled.
  ChangeScene* makeChanger(bool withFade, Object* fadeSource = nullptr) {
    Object* o = world.createObject("Changer");
    o->setActive(false);
    auto* c = o->addComponent<ChangeScene>();
    c->sceneName = "next";
    c->hasFadeTransition = withFade;
    if (fadeSource) c->fade = fadeSource->handle();
    c->beforeChange.addListener([this] { ++beforeChanges; });
    o->setActive(true);
    return c;
  }
  int beforeChanges = 0;
};

TEST_F(StartChangers, ButtonClickLoadsTheNamedScene) {
  ChangeScene* changer = makeChanger(false);
  ASSERT_TRUE(changer->button) << "a button is added for runOnClick";
  changer->button->click();
  // The listener runs inside the click, whereas the new scene is active only after the next frame.
  EXPECT_EQ(beforeChanges, 1);
  frames(1);
  EXPECT_EQ(scenes->activeSceneName(), "next");
  EXPECT_TRUE(world.find("Marker-next"));
}

TEST_F(StartChangers, ClickBehindAFadeLoadsOnceCovered) {
  Object* source = world.createObject("FadeTemplate");
  source->addComponent<FadeTransition>()->fadeSpeed = 2;
  ChangeScene* changer = makeChanger(true, source);
  ASSERT_TRUE(changer->fadeCopy);
  // The changer works with its own copy of the fade, so the source object is not the one that
  // covers the screen.
  EXPECT_NE(&changer->fadeCopy->object(), source);
  changer->button->click();
  EXPECT_TRUE(changer->fadeCopy->isActive);
  // At speed 2 the cover reaches 0.6 by now and needs 0.99, so neither the load nor beforeChange
  // may have happened.
  seconds(0.3f);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  EXPECT_EQ(beforeChanges, 0);
  seconds(0.3f);  // 0.99 / 2 s to cover
  EXPECT_EQ(scenes->activeSceneName(), "next");
  EXPECT_EQ(beforeChanges, 1);
  EXPECT_TRUE(world.findFirstOfType<FadeTransition>()) << "the copy uncovers the new scene";
  seconds(1);
  // Once the new scene is uncovered the copy must be gone, or fades would pile up with each
  // change.
  EXPECT_FALSE(world.findFirstOfType<FadeTransition>(true));
}

TEST_F(StartChangers, FadeWithoutFadeTransitionIsReportedAndDoesNothing) {
  Object* notAFade = world.createObject("NotAFade");
  ChangeScene* changer = makeChanger(true, notAFade);
  EXPECT_TRUE(logged("Add FadeTransition obj, or unselect hasFadeTransition"));
  // The button still exists, but a click without a usable fade must not load the scene uncovered
  // or tell the listeners.
  changer->button->click();
  frames(2);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  EXPECT_EQ(beforeChanges, 0);
}

TEST_F(StartChangers, LogoChangesSceneAfterHalfASecond) {
  Object* logo = world.createObject("Logo");
  logo->setActive(false);
  auto* image = logo->addComponent<UIImage>();
  image->color = Color{0.2f, 0.4f, 0.6f, 1};
  auto* child = world.createObject("Name", logo)->addComponent<UIImage>();
  auto* changer = logo->addComponent<ChangeScene>();
  changer->sceneName = "next";
  // With clicks turned off, the change has to come from LoadScreen when its wait ends.
  changer->runOnClick = false;
  auto* screen = logo->addComponent<LoadScreen>();
  int hidden = 0;
  screen->onHide.addListener([&] { ++hidden; });
  logo->setActive(true);
  // Two images: the logo's own and the one on its child.
  EXPECT_EQ(screen->imageChilds.size(), 2u);

  screen->fade(0.25f);
  // Only alpha changes; the colour set above stays.
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_FLOAT_EQ(child->color.a, 0.25f);

  // 0.4 s and then 0.6 s in all, one on each side of the half second.
  seconds(0.4f);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  seconds(0.2f);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(scenes->activeSceneName(), "next");
}

TEST(StartSceneLoaderBlink, TriangleWaveOfTwoSeconds) {
  // Alpha climbs for one second and falls for the next. 3.75 is 1.75 into its period of two
  // seconds, so it gives 2 - 1.75 = 0.25.
  const std::pair<double, float> cases[] = {{0, 0}, {0.25, 0.25f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3.75, 0.25f}};
  for (auto [t, alpha] : cases) EXPECT_NEAR(SceneLoader::blinkAlpha(t), alpha, 1e-5f) << "t = " << t;
}

TEST_F(StartChangers, BlinkingLoaderLoadsItsBuildIndexAfterAWait) {
  Object* o = world.createObject("Loader");
  o->setActive(false);
  auto* text = world.createObject("Text")->addComponent<SpriteRenderer>();
  auto* loader = o->addComponent<SceneLoader>();
  loader->scene = 1;
  loader->loadingText = Handle<SpriteRenderer>(text);
  o->setActive(true);
  EXPECT_TRUE(loader->loadScene);
  seconds(0.5f);
  // Computed from the world's clock, so the check does not depend on how many frames ran before
  // the loader was enabled.
  EXPECT_NEAR(text->color.a, SceneLoader::blinkAlpha(world.time().time), 1e-5f);
  EXPECT_GT(text->color.a, 0.3f);
  // The load must come between 1.4 and 1.6 s after enabling; index 1 is the scene called "next".
  seconds(0.9f);
  EXPECT_EQ(scenes->activeSceneName(), "first");
  seconds(0.2f);
  EXPECT_EQ(scenes->activeSceneName(), "next");
}

}  // namespace
}  // namespace vb::test
