/*
 * Turns a touch into one press of an icon. touchBegan records the point and whether it lay in the
 * visible window, touchEnded decides if the touch counts, and the end of the press animation
 * raises onTouched. The static cantouch gates the icons together: an accepted touch clears it, and
 * the menu's Init sets it again.
 */
#include "game/shell/menu/main_button.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/input/touch_game_object.h"
#include "game/shell/menu/game_controller_main.h"

namespace vb {

namespace {
const char* const kPress = "button";
const char* const kIdle = "idle";
}  // namespace

VB_REFLECT(MainButton) { r.field("onTouched", &MainButton::onTouched); }

void MainButton::onEnable() {
  // Runs once, since enabling again would add the listener and the touch callbacks a second time.
  if (setUp_) return;
  setUp_ = true;
  skeletonAnimation = object().getComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.get())
    skeleton->onComplete.add(this, &MainButton::animationComplete);
  else
    Log::warning("MainButton '" + object().name() + "': no SkeletonAnimation on its object");
  touchGameObject = object().getComponent<TouchGameObject>();
  if (TouchGameObject* touch = touchGameObject.get()) {
    touch->setThroughUI(true);
    touch->onTouchBegan([this](int id, Vec2 p) { touchBegan(id, p); });
    touch->onTouchEnded([this](int id, Vec2 p) { touchEnded(id, p); });
  } else {
    Log::error("MainButton '" + object().name() + "': needs a TouchGameObject on its object");
  }
  audioSource = object().getComponent<AudioSource>();
}

void MainButton::touchBegan(int, Vec2 point) {
  initTouch = point;
  beganInside_ = insideWindow(point);
}

void MainButton::touchEnded(int, Vec2 point) {
  // Ending 0.06 across and 0.06 up is 0.085 away and still presses; 0.1 each way is 0.141 away and
  // counts as a scroll.
  if (!GameControllerMain::cantouch || Vec2::distance(initTouch, point) > kMaxTouchTravel) return;
  // A part of an icon scrolled out of the window still has its collider there.
  if (!beganInside_) return;
  GameControllerMain::cantouch = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.get()) {
    // Set to loop, so the press would repeat; animationComplete switches to idle at the first
    // completed cycle, which keeps onTouched to one call per press.
    skeleton->setAnimation(0, kPress, true);
  } else {
    // Without the animation there is no cycle to wait for.
    onTouched.invoke();
  }
  if (AudioSource* source = audioSource.get()) source->play();
}

void MainButton::animationComplete(const std::string& name) {
  if (name != kPress) return;
  if (SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->setAnimation(0, kIdle, false);
  onTouched.invoke();
}

// Answers true when it cannot tell: no scroll view above the icon, no window, or no conversion of
// the point.
bool MainButton::insideWindow(Vec2 point) const {
  auto* scroll = object().getComponentInParent<ScrollView>();
  if (!scroll) return true;
  RectTransform* window = scroll->viewport ? scroll->viewport.get() : RectTransform::on(scroll->object());
  Vec2 local;
  if (!window || !window->worldToLocal(Vec3{point.x, point.y, 0}, local)) return true;
  return window->rect().contains(local);
}

}  // namespace vb
