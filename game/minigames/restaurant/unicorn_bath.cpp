#include "game/minigames/restaurant/unicorn_bath.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/restaurant/restaurant_controller.h"

namespace vb {

VB_REFLECT(UnicornBath) {
  r.field("restaurant", &UnicornBath::restaurant)
      .field("unicorn", &UnicornBath::unicorn)
      .field("sponje", &UnicornBath::sponje)
      .field("hose", &UnicornBath::hose)
      .field("dryer", &UnicornBath::dryer)
      .field("waterParticles", &UnicornBath::waterParticles)
      .field("windParticles", &UnicornBath::windParticles)
      .field("tutorialHand", &UnicornBath::tutorialHand)
      .field("returnAfter", &UnicornBath::returnAfter)
      .method("initBath", &UnicornBath::initBath)
      .method("exitGame", &UnicornBath::exitGame)
      .method("tutorial", &UnicornBath::tutorial)
      .method("touchDelay", &UnicornBath::touchDelay)
      .method("returnToTable", &UnicornBath::returnToTable);
}

namespace {
constexpr float kTouchDelay = 0.5f;  // seconds
constexpr float kHintWait = 2;       // seconds before the hand shows the sponge

Vec3 positionOf(const Handle<Object>& o) { return o ? o->transform().position() : Vec3{}; }
void show(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
}  // namespace

void UnicornBath::onCreate() {
  originSponge = positionOf(sponje);
  originalPosition = positionOf(hose);
  originDrier = positionOf(dryer);
  waterActive = false;
  dryerActive = false;
}

void UnicornBath::initBath() {
  waterActive = false;
  dryerActive = false;
  isActive = false;
  show(hose, false);
  show(dryer, false);
  show(waterParticles, false);
  show(windParticles, false);
  object().setActive(true);
  if (Object* s = sponje.get()) {
    s->transform().setPosition(originSponge);
    s->setActive(true);
  }
  show(tutorialHand, false);
  if (SkeletonAnimation* u = unicorn.get()) u->setAnimation(0, "happy", true);
  stopAllRoutines();
  startRoutine(touchDelay(), "touchDelay");
  startRoutine(tutorial(), "tutorial");
  startRoutine(returnToTable(), "returnToTable");
}

void UnicornBath::exitGame(int n) {
  stopRoutine("tutorial");
  stopRoutine("returnToTable");
  if (RestaurantController* host = restaurant.get())
    if (AudioSource* sponge = host->spongeSound.get()) sponge->stop();
  isActive = false;
  show(tutorialHand, false);
  if (Object* s = sponje.get()) s->transform().setPosition(originSponge);
  if (n == 0)
    if (RestaurantController* host = restaurant.get()) host->selectStage(RestaurantController::STAGE_MAIN);
}

Routine UnicornBath::touchDelay() {
  co_await wait(kTouchDelay);
  cantouch = true;
}

Routine UnicornBath::tutorial() {
  co_await wait(kHintWait);
  if (Object* hint = tutorialHand.get()) {
    Vec3 at = positionOf(sponje);
    hint->transform().setPosition({at.x, at.y, hint->transform().position().z});
    hint->setActive(true);
  }
}

Routine UnicornBath::returnToTable() {
  co_await wait(returnAfter);
  exitGame(0);
}

}  // namespace vb
