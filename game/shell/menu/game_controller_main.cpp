/*
 * Runs the menu's visits. Init places the main camera, lets icons take presses and picks one of
 * two openings: the first visit starts two routines side by side, one scrolling the column and one
 * popping the icons in, while later visits lay the icons out at rest. Both end in startTuto.
 * introIsEnd tells the automatic scroll from the child's, since both reach OnValueChange. A press
 * comes back through touchButton, which passes the index on to the parent's Game.
 */
#include "game/shell/menu/game_controller_main.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"

namespace vb {

bool GameControllerMain::cantouch = false;
bool GameControllerMain::isFirst = true;

namespace {
constexpr float kCameraZ = -15;          // world units
const Vec3 kRestScale{42.5f, 60.5f, 0};  // an icon at rest
const Vec3 kPopScale{60, 60, 0};         // the top of an icon's pop
constexpr float kPopLeg = 0.1f;          // seconds each way of the pop, and between icons
constexpr float kScrollDepth = 850;      // canvas units the opening scroll goes down
constexpr float kScrollDown = 2.6f;      // seconds
constexpr float kScrollBack = 0.5f;      // seconds
constexpr float kScrollPause = 0.5f;     // seconds before each leg
constexpr float kTutoDelay = 3;          // seconds before the hand shows
constexpr float kHandTopY = 2;           // world units
constexpr float kHandStroke = 1.5f;      // seconds of one stroke, and between strokes
const char* const kIdle = "idle";

void show(const Handle<Object>& o, bool visible) {
  if (Object* obj = o.get()) obj->setActive(visible);
}
}  // namespace

// MenuIconGrid binds its icons to "touchButton" by this string, so the name registered here and
// the one used there must stay equal.
VB_REFLECT(GameControllerMain) {
  r.field("gameUI", &GameControllerMain::gameUI)
      .field("audioClipEnter", &GameControllerMain::audioClipEnter)
      .field("audioClipWhoosh", &GameControllerMain::audioClipWhoosh)
      .field("iconsContent", &GameControllerMain::iconsContent)
      .field("scrollRect", &GameControllerMain::scrollRect)
      .field("handTuto", &GameControllerMain::handTuto)
      .field("shadowTop", &GameControllerMain::shadowTop)
      .field("shadowBottom", &GameControllerMain::shadowBottom)
      .method("touchButton", &GameControllerMain::touchButton)
      .method("cancelTuto", &GameControllerMain::cancelTuto)
      .method("showIcons", &GameControllerMain::showIcons)
      .method("buttonAnimation", &GameControllerMain::buttonAnimation)
      .method("startTuto", &GameControllerMain::startTuto);
}

void GameControllerMain::resetStatics() {
  cantouch = false;
  isFirst = true;
}

void GameControllerMain::onCreate() { takeStart(); }

// The hub's first Init can come before the menu's object has ever been shown, so
// both creation and Init take the start position: whichever comes first.
void GameControllerMain::takeStart() {
  // The two flags are separate because the camera and the scroll view can turn up at different
  // calls. Each part is retried until it succeeds and is then left alone, which also keeps the
  // listener from being added twice.
  if (!startTaken_) {
    if (Camera* camera = Camera::main()) {
      cameraStartPosition = camera->transform().position();
      startTaken_ = true;
    }
  }
  if (!listening_) {
    if (ScrollView* scroll = scrollRect.get()) {
      scroll->onValueChanged.add(this, &GameControllerMain::OnValueChange);
      listening_ = true;
    }
  }
}

void GameControllerMain::Init() {
  takeStart();
  if (!startTaken_) Log::warning("GameControllerMain '" + object().name() + "': no main camera to place");
  if (Camera* camera = Camera::main())
    camera->transform().setPosition({cameraStartPosition.x, cameraStartPosition.y, kCameraZ});
  object().setActive(true);
  cantouch = true;
  if (isFirst) {
    startRoutine(showIcons(), "showIcons");
    startRoutine(buttonAnimation(), "buttonAnimation");
    isFirst = false;
  } else {
    introIsEnd = true;
    startRoutine(startTuto(), "startTuto");
    // The first visit may have been left halfway through the pops, with icons still hidden or off
    // their rest scale, so each one is put right here.
    if (RectTransform* content = iconsContent.get()) {
      for (std::size_t i = 0; i < content->object().childCount(); ++i) {
        Object* icon = content->object().child(i);
        if (auto* skeleton = icon->getComponent<SkeletonAnimation>()) skeleton->setAnimation(0, kIdle, true);
        icon->setActive(true);
        icon->transform().setLocalScale(kRestScale);
      }
    }
  }
  if (!gameUI) gameUI = sharedScreen();
  if (GameUI* ui = gameUI.get()) {
    // One celebration at a time: a new visit starts it again instead of adding another.
    ui->stopLedsWin();
    ui->initLedsWin();
  }
}

void GameControllerMain::Exit() { object().setActive(false); }

// Counted from Init, the way down starts at 0.5 + 0.5 = 1 s and ends at 3.6 s. The way back runs
// from 4.1 s, when the whoosh plays, to 4.6 s, and the hand shows 3 s after that, at about 7.6 s.
Routine GameControllerMain::showIcons() {
  co_await wait(0.5f);
  if (RectTransform* content = iconsContent.get()) {
    Handle<RectTransform> back = content;
    Handle<GameControllerMain> self = this;
    Tween::anchorMoveYTo(*content, kScrollDepth, kScrollDown).delay(kScrollPause).onComplete([back, self] {
      RectTransform* c = back.get();
      GameControllerMain* menu = self.get();
      if (c && menu) menu->introScrollBack_ = Tween::anchorMoveYTo(*c, 0, kScrollBack).delay(kScrollPause);
    });
  }
  co_await wait(kScrollPause + kScrollDown + kScrollPause);
  playAudioClip(audioClipWhoosh);
  co_await wait(0.5f);
  // The way back ends in this same frame or the next: land it now, so that its last
  // step is not taken for the child's scroll.
  if (introScrollBack_.isActive()) introScrollBack_.complete();
  // Set only once the column is back at the top; earlier, the automatic scroll's own values would
  // reach cancelTuto.
  introIsEnd = true;
  startRoutine(startTuto(), "startTuto");
}

Routine GameControllerMain::buttonAnimation() {
  RectTransform* content = iconsContent.get();
  if (!content) {
    Log::warning("GameControllerMain '" + object().name() + "': no iconsContent to show");
    co_return;
  }
  Handle<Object> column = &content->object();
  for (std::size_t i = 0; i < content->object().childCount(); ++i) content->object().child(i)->setActive(false);
  // The column handle and the child count are read again after every wait, since the content can
  // be destroyed or changed while the routine is suspended.
  for (std::size_t i = 0; column && i < column->childCount(); ++i) {
    Object* icon = column->child(i);
    icon->setActive(true);
    Handle<Object> popped = icon;
    // An icon grows for 0.1 s and shrinks for 0.1 s, but the next one starts after 0.1 s, so
    // neighbours overlap by one leg and 12 icons take about 1.3 s.
    Tween::scaleTo(icon->transform(), kPopScale, kPopLeg).onComplete([popped] {
      if (Object* o = popped.get()) Tween::scaleTo(o->transform(), kRestScale, kPopLeg);
    });
    if (auto* skeleton = icon->getComponent<SkeletonAnimation>()) skeleton->setAnimation(0, kIdle, true);
    playAudioClip(audioClipEnter);
    co_await wait(kPopLeg);
  }
}

Routine GameControllerMain::startTuto() {
  co_await wait(kTutoDelay);
  Object* hand = handTuto.get();
  if (!hand) co_return;
  hand->setActive(true);
  const Vec3 start = hand->transform().position();
  Handle<Object> kept = hand;
  while (true) {
    Object* h = kept.get();
    if (!h) co_return;
    Tween::moveYTo(h->transform(), kHandTopY, kHandStroke).onComplete([kept, start] {
      if (Object* o = kept.get()) o->transform().setPosition(start);
    });
    co_await wait(kHandStroke);
  }
}

void GameControllerMain::cancelTuto() {
  // The name must match the one given to startRoutine. Stopping also covers the 3 s before the
  // hand shows, so a hand still waiting does not appear later.
  stopRoutine("startTuto");
  show(handTuto, false);
}

void GameControllerMain::OnValueChange(Vec2 position) {
  // Part way down, say at y = 0.4, both shadows show; at the top, y = 1, only the bottom one does.
  show(shadowTop, position.y < 1);
  show(shadowBottom, position.y > 0);
  if (position.y != 1 && introIsEnd) cancelTuto();
}

void GameControllerMain::touchButton(int id) {
  actuaButtonID = id;
  cancelTuto();
  // The hub is looked for on the direct parent only, so the menu must sit right under the object
  // that holds Game.
  Object* parent = object().parent();
  Game* hub = parent ? parent->getComponent<Game>() : nullptr;
  if (!hub) {
    Log::error("GameControllerMain '" + object().name() + "': its parent has no Game to open minigame " +
               std::to_string(id));
    return;
  }
  startRoutine(hub->selectGameDelay(id), "selectGameDelay");
}

}  // namespace vb
