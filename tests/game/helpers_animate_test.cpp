/*
 * Checks the components that slide, scale, rotate and bob objects, together with the one that
 * opens a panel from a button. A test builds its component on a hidden object, sets the fields and
 * then shows the object, which is the moment the component reads its setup. After that the world
 * is stepped at 60 frames a second and the transform is compared with the value the elapsed time
 * should give. Entrance and exit distances come from the 1080 x 1920 screen set by the base
 * fixture, and most tweens use a linear ease so that time converts directly into distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "game/helpers/animate_game_object.h"
#include "game/helpers/animate_ui.h"
#include "game/helpers/modal_animation.h"
#include "game/helpers/open_panel.h"
#include "game/helpers/senoidal_animation.h"
#include "tests/game/helpers_fixture.h"

namespace vb::test {
namespace {

// The helpers take a plain Component pointer, so the same ones serve every component tested here,
// and the modal and sine suites inherit them.
class HelpersAnimate : public HelperTest {
 protected:
  // A hidden object at `at` carrying T; configure, then show() it.
  template <class T>
  T* make(const std::string& name, Vec3 at) {
    Object* o = world.createObject(name);
    o->transform().setPosition(at);
    // The object is deactivated before the component is added, so the component is not enabled
    // until show(), after the test has filled in its fields.
    o->setActive(false);
    return o->addComponent<T>();
  }
  static void show(Component* c) { c->object().setActive(true); }
  static Vec3 pos(Component* c) { return c->object().transform().position(); }
  static Vec3 local(Component* c) { return c->object().transform().localPosition(); }
};

// A linear ease over one second makes the fraction of the way covered equal to the seconds
// elapsed. The pointer is handed back so that the call can wrap make().
AnimateUI* entrance(AnimateUI* a) {
  a->typeAnimation = AnimateUI::TypeAnimation::Entrance;
  a->entranceDirection = AnimateUI::EntranceDirection::Left;
  a->ease = Ease::Linear;
  a->duration = 1;
  a->playInit = true;
  return a;
}

TEST_F(HelpersAnimate, UiEntranceFromTheLeftStartsAScreenWidthAwayAndReplaysOnReshow) {
  auto* a = entrance(make<AnimateUI>("title", {100, 200, 0}));
  show(a);
  // No frame has run yet, so the jump to the starting place at 100 - 1080 = -980 has to happen
  // during activation itself. Otherwise the title would show at rest for a moment.
  EXPECT_NEAR(pos(a).x, 100 - 1080, 1e-3);
  seconds(0.5f);
  // Half the time leaves half the distance, 540. The tolerance of 20 allows for one frame, which
  // is 1080 / 60 = 18 units.
  EXPECT_NEAR(pos(a).x, 100 - 540, 20);
  seconds(0.6f);
  EXPECT_NEAR(pos(a).x, 100, 1e-3);
  EXPECT_NEAR(pos(a).y, 200, 1e-3);
  EXPECT_TRUE(a->runAgain);

  a->object().setActive(false);
  show(a);
  EXPECT_NEAR(pos(a).x, 100 - 1080, 1e-3);  // plays again
  seconds(1.1f);
  EXPECT_NEAR(pos(a).x, 100, 1e-3);
}

TEST_F(HelpersAnimate, UiEntranceOutLeavesTowardsTheEdgeAfterItsDelay) {
  auto* a = entrance(make<AnimateUI>("card", {0, 0, 0}));
  a->entranceDirection = AnimateUI::EntranceDirection::Top;
  a->entranceOrientation = AnimateUI::EntranceOrientation::Out;
  a->delay = 0.5f;
  show(a);
  // This is 27 frames of a 30-frame delay. The next wait brings the total to 1.55 s, just past the
  // 1.5 s that delay and tween take together.
  seconds(0.45f);
  EXPECT_NEAR(pos(a).y, 0, 1e-3);  // waiting out the delay
  seconds(1.1f);
  EXPECT_NEAR(pos(a).y, 1920, 1e-3);
}

TEST_F(HelpersAnimate, RepeatingUiTweenDoesNotRestartWhenShownAgain) {
  auto* a = make<AnimateUI>("badge", {0, 0, 0});
  a->typeAnimation = AnimateUI::TypeAnimation::Scale;
  a->scale = 2;
  a->duration = 1;
  a->ease = Ease::Linear;
  a->playInit = true;
  a->repeat = true;
  a->infinite = true;
  a->loopType = LoopType::Yoyo;
  show(a);
  seconds(1.5f);
  // The scale goes from 1 to 2 in the first second and back in the next, so at 1.5 s it is at 1.5
  // again.
  EXPECT_NEAR(a->object().transform().localScale().x, 1.5f, 0.03f);  // on its way back
  EXPECT_FALSE(a->runAgain);
  a->object().setActive(false);
  show(a);
  frames(1);
  EXPECT_NEAR(a->object().transform().localScale().x, 1.5f, 0.05f);  // went on, not restarted
  // Showing the object again must not add a second tween, or two would write the same scale.
  EXPECT_EQ(Tween::countTweensOf(a->object()), 1);
}

// playInit is left unset here, so the tween exists after show() but does not move until play().
TEST_F(HelpersAnimate, UiTweenMadePausedWaitsForPlayAndStopHoldsIt) {
  auto* a = make<AnimateUI>("star", {0, 0, 0});
  a->typeAnimation = AnimateUI::TypeAnimation::Rotation;
  a->rotationRange = 90;
  a->duration = 1;
  a->ease = Ease::Linear;
  show(a);
  seconds(1);
  EXPECT_NEAR(a->object().transform().localEulerAngles().z, 0, 1e-3);
  a->play();
  seconds(0.5f);
  float half = a->object().transform().localEulerAngles().z;
  EXPECT_NEAR(half, 45, 2);
  a->stop();
  seconds(0.5f);
  EXPECT_FLOAT_EQ(a->object().transform().localEulerAngles().z, half);
  a->play();  // from the beginning again
  frames(1);
  // One frame of 90 degrees a second is 1.5 degrees, so a value under 5 proves a rewind. A resumed
  // tween would be past 45.
  EXPECT_LT(a->object().transform().localEulerAngles().z, 5);
  seconds(1.1f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_NE(a->tweener.isActive(), false);  // kept after the end for another play()
}

// A range of 2 means one unit to each side of the rest place. The first leg is a half leg, 0.5 s
// to +1, and later legs cross the full 2 units in 1 s, so the ends fall at 0.5, 1.5 and 2.5 s.
TEST_F(HelpersAnimate, UiTransitionSwingsAboutItsRestPlaceAndMirrorsAtEachEnd) {
  auto* a = make<AnimateUI>("arrow", {0, 0, 0});
  a->typeAnimation = AnimateUI::TypeAnimation::Transition;
  a->transitionRange = 2;
  a->duration = 1;
  a->ease = Ease::Linear;
  a->playInit = true;
  a->repeat = true;
  a->infinite = true;
  a->loopType = LoopType::Yoyo;
  a->transitionBackEffect = true;
  show(a);
  seconds(0.25f);
  EXPECT_NEAR(local(a).x, 0.5f, 0.05f);
  seconds(0.25f);  // first half done: at +1, mirrored
  EXPECT_NEAR(local(a).x, 1, 0.05f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().y, 180, 1e-3);
  seconds(1.0f);  // across to -1, mirrored back
  EXPECT_NEAR(local(a).x, -1, 0.05f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().y, 0, 1e-3);
  seconds(1.0f);
  EXPECT_NEAR(local(a).x, 1, 0.05f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().y, 180, 1e-3);
}

// A range of 1 swings half a unit about y = 1. Inverted, it goes down first, to 0.5 at 0.5 s, and
// then up to 1.5 at 1.5 s.
TEST_F(HelpersAnimate, GameObjectTransitionStartsNegativeWhenInvertedAndCarriesItsId) {
  auto* a = make<AnimateGameObject>("fish", {3, 1, 0});
  a->transitionOrientation = AnimateGameObject::OrientationType::Y;
  a->transitionRange = 1;
  a->duration = 1;
  a->ease = Ease::Linear;
  a->invertedInit = true;
  a->repeat = true;
  a->loops = 2;
  a->loopType = LoopType::Yoyo;
  show(a);
  seconds(0.5f);
  EXPECT_NEAR(pos(a).y, 0.5f, 0.02f);
  seconds(1.0f);
  EXPECT_NEAR(pos(a).y, 1.5f, 0.02f);
  EXPECT_EQ(Tween::pauseById("general_fish"), 1);  // the swing carries the object's name
  seconds(0.5f);
  // Without the pause, half a second at one unit a second would have brought it back to y = 1.
  EXPECT_NEAR(pos(a).y, 1.5f, 0.02f);
  EXPECT_EQ(Tween::playById("general_fish"), 1);
  seconds(1.0f);
  EXPECT_NEAR(pos(a).y, 0.5f, 0.02f);  // back, then done after two legs
  seconds(1);
  EXPECT_NEAR(pos(a).y, 0.5f, 0.02f);
  EXPECT_NEAR(pos(a).x, 3, 1e-4);
}

TEST_F(HelpersAnimate, GameObjectIdlePausesWhileHeldAndPlaysAgainOnRelease) {
  Object* tray = world.createObject("tray");
  tray->transform().setPosition({10, 0, 0});
  auto* a = make<AnimateGameObject>("cake", {0, 0, 0});
  a->object().setParent(tray, false);
  a->typeAnimation = AnimateGameObject::TypeAnimation::Rotation;
  a->localAnimation = true;
  a->rotationRange = 30;
  a->duration = 1;
  a->ease = Ease::Linear;
  a->repeat = true;
  a->infinite = true;
  a->loopType = LoopType::Yoyo;
  show(a);
  seconds(0.5f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().z, 15, 1);
  a->Pause();
  seconds(0.5f);
  EXPECT_NEAR(a->object().transform().localEulerAngles().z, 15, 1);
  a->Play();
  seconds(1.0f);
  // A full second after Play() the angle is 30, which fits a swing begun again from 0. Had it
  // resumed from 15, it would have reached 30 and come back to 15 by now.
  EXPECT_NEAR(a->object().transform().localEulerAngles().z, 30, 1);
  a->object().setActive(false);
  show(a);  // no replay on enable: the tween just goes on
  EXPECT_EQ(Tween::countTweensOf(a->object()), 1);
}

TEST_F(HelpersAnimate, GameObjectMadeWithoutPlayInitStaysStill) {
  auto* a = make<AnimateGameObject>("leaf", {0, 0, 0});
  a->typeAnimation = AnimateGameObject::TypeAnimation::Scale;
  a->scale = 3;
  a->duration = 0.5f;
  a->playInit = false;
  show(a);
  // This is twice the tween's duration, so a tween that had started by itself would already have
  // finished.
  seconds(1);
  EXPECT_FLOAT_EQ(a->object().transform().localScale().x, 1);
  a->Play();
  seconds(0.6f);
  EXPECT_NEAR(a->object().transform().localScale().x, 3, 1e-4);
}

class HelpersModal : public HelpersAnimate {
 protected:
  // The exit ease is not set, so the tests check the exit's direction and its end but no exact
  // position on the way.
  ModalAnimation* modal() {
    auto* m = make<ModalAnimation>("panel", {0, 0, 0});
    m->enterDirection = ModalAnimation::AnimationDirection::Top;
    m->exitDirection = ModalAnimation::AnimationDirection::Bottom;
    m->enterEase = Ease::Linear;
    m->enterDuration = 1;
    m->exitDuration = 0.5f;
    m->onCompleteExit.addListener([this] { ++exits; });
    return m;
  }
  int exits = 0;
};

TEST_F(HelpersModal, SlidesInEachTimeItIsShownAndOutWhenHidden) {
  auto* m = modal();
  show(m);
  EXPECT_NEAR(pos(m).y, 1920, 1e-3);
  seconds(1.1f);
  EXPECT_NEAR(pos(m).y, 0, 1e-3);
  EXPECT_TRUE(m->runAgain);

  m->hide();
  frames(10);
  EXPECT_LT(pos(m).y, 0);  // on the way down
  seconds(0.5f);
  EXPECT_FALSE(m->object().activeSelf());
  EXPECT_EQ(exits, 1);
  // The rest place has to be restored while hidden, so that the next entrance again ends at 0 and
  // not at the edge where the panel left.
  EXPECT_NEAR(pos(m).y, 0, 1e-3);  // put back at rest while hidden

  show(m);
  EXPECT_NEAR(pos(m).y, 1920, 1e-3);  // slides in again
  seconds(1.1f);
  EXPECT_NEAR(pos(m).y, 0, 1e-3);
}

TEST_F(HelpersModal, HideWhileEnteringJumpsToRestThenSlidesOut) {
  auto* m = modal();
  m->delay = 0.2f;
  show(m);
  seconds(0.7f);
  // After the 0.2 s delay, half of the one-second entrance has run, so half of 1920 remains. The
  // tolerance of 40 covers one frame of 32 units.
  EXPECT_NEAR(pos(m).y, 960, 40);
  m->hide();
  // No frame runs between hide() and this check, so the jump to rest is made inside hide() and the
  // exit starts from there.
  EXPECT_NEAR(pos(m).y, 0, 1e-3);
  frames(3);
  EXPECT_LT(pos(m).y, 0);
  seconds(0.6f);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(m->object().activeSelf());
}

TEST_F(HelpersAnimate, OpenPanelAddsAButtonThatShowsThePanel) {
  Object* panel = world.createObject("settings");
  panel->setActive(false);
  auto* open = make<OpenPanel>("gear", {0, 0, 0});
  open->panel = Handle<Object>(panel);
  show(open);
  // The button was not added by the test, so the component has to supply it when shown. The
  // assertion stops the test before click() could use a null pointer.
  ASSERT_NE(open->button, nullptr);
  EXPECT_EQ(open->object().getComponent<UIButton>(), open->button);
  EXPECT_EQ(open->audio, nullptr);  // no sound set
  open->button->click();
  EXPECT_TRUE(panel->activeSelf());
}

class HelpersSenoidal : public HelpersAnimate {};

TEST_F(HelpersSenoidal, BobsAlongASineOfItsStartAndSwaysAboutItsAngle) {
  auto* s = make<SenoidalAnimation>("cloud", {2, 3, 1});
  s->object().transform().setEulerAngles({0, 0, 10});
  s->sinInY = true;
  s->factorOfX = 2;
  s->velocityInY = 2;
  s->sinInAngle = true;
  s->rangeOfAngle = 40;
  show(s);
  seconds(1);
  // The expected values use the component's own progress, so rounding in the summed frame times
  // does not matter. For t = 1 they are x = 2 + 2 sin 1 = 3.68, y = 3 + sin 2 = 3.91 and an angle
  // of 10 + 20 sin 1 = 26.8, where 20 is half of rangeOfAngle.
  const float t = s->progress;
  EXPECT_NEAR(t, 1, 0.02f);
  EXPECT_NEAR(pos(s).x, 2 + 2 * std::sin(t), 1e-4);
  EXPECT_NEAR(pos(s).y, 3 + std::sin(2 * t), 1e-4);
  EXPECT_NEAR(pos(s).z, 1, 1e-6);
  EXPECT_NEAR(s->object().transform().eulerAngles().z, 10 + 20 * std::sin(t), 1e-3);
  s->work = false;
  Vec3 held = pos(s);
  seconds(0.5f);
  EXPECT_EQ(pos(s), held);
}

TEST_F(HelpersSenoidal, WithDistanceItFreezesWhenTheTargetIsFarAndRestartsWhenItComesBack) {
  Object* pug = world.createObject("pug");
  pug->transform().setPosition({100, 0, 0});
  auto* s = make<SenoidalAnimation>("hand", {0, 0, 0});
  s->activeWithDistance = true;
  s->startValueWithDistance = true;
  s->startValue = 0.25f;
  s->target = Handle<Object>(pug);
  show(s);
  seconds(0.5f);
  EXPECT_EQ(s->progress, 0);
  EXPECT_EQ(pos(s).x, 0);

  pug->transform().setPosition({1, 0, 0});
  frames(1);
  EXPECT_TRUE(s->hasCome);
  // The wave enters at startValue and advances in the same frame, giving 0.25 + 1/60 = 0.267.
  EXPECT_NEAR(s->progress, 0.25f + kHelperFrame, 1e-5);
  seconds(0.5f);
  Vec3 frozen = pos(s);
  EXPECT_GT(frozen.x, 0.5f);

  pug->transform().setPosition({50, 0, 0});
  seconds(0.5f);
  EXPECT_EQ(pos(s), frozen);  // keeps its last offset
  // hasCome has to be cleared when the target leaves, so that its next arrival counts as a new one
  // and sets the wave back to startValue.
  EXPECT_FALSE(s->hasCome);

  pug->transform().setPosition({0, 1, 0});
  frames(1);
  EXPECT_NEAR(s->progress, 0.25f + kHelperFrame, 1e-5);  // the wave starts over
}

}  // namespace
}  // namespace vb::test
