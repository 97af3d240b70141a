/*
 * Ties the rows of items to the princess's reactions. When the spawner reports a spawn,
 * setBallCallBacks walks the rows and points each item's hit at playAnimation, which stores the
 * type and starts the routine that plays the matching animation and voice. A separate routine,
 * sleepingPrincess, serves as an idle timer: hits and taps stop it and start it afresh, so she
 * sleeps only after a quiet spell. The spawner, the bones and the bin are looked up in onCreate,
 * so Init and Exit rely on it having run.
 */
#include "game/minigames/bonetoss/game_controller_bubble.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/bonetoss/elemento_aleatorio_sprite.h"
#include "game/minigames/bonetoss/spawn_filas.h"
#include "game/minigames/bonetoss/spawn_huesos.h"

namespace vb {

VB_REFLECT(GameControllerBubble) {
  r.field("Princess", &GameControllerBubble::Princess)
      .field("audioSourceSnore", &GameControllerBubble::audioSourceSnore)
      .field("audioClipLaugh", &GameControllerBubble::audioClipLaugh)
      .field("audioClipCloseEyePrincess", &GameControllerBubble::audioClipCloseEyePrincess)
      .field("audioClipEyeHearths", &GameControllerBubble::audioClipEyeHearths)
      .field("audioClipOhPrincess", &GameControllerBubble::audioClipOhPrincess)
      .method("touchPrincess", &GameControllerBubble::touchPrincess)
      .method("setBallCallBacks", &GameControllerBubble::setBallCallBacks)
      .method("playAnimation", &GameControllerBubble::playAnimation)
      .method("playAnimationPrincess", &GameControllerBubble::playAnimationPrincess)
      .method("leafingPrincess", &GameControllerBubble::leafingPrincess)
      .method("initGame", &GameControllerBubble::initGame)
      .method("sleepingPrincess", &GameControllerBubble::sleepingPrincess);
}

namespace {
constexpr float kGreetTime = 2;     // seconds of "saying-hi"
constexpr float kWireDelay = 0.5f;  // seconds before the rows are wired again
constexpr float kHappyTime = 1;     // seconds of a happy animation
constexpr float kOhDelay = 0.25f;   // seconds before the "oh" of a bomb or the special item
constexpr float kOhTail = 0.75f;    // seconds after it

// The first object with this tag in a subtree, hidden ones included.
Object* findTagged(Object& root, const std::string& tag) {
  if (root.compareTag(tag)) return &root;
  for (const auto& child : root.children())
    if (Object* found = findTagged(*child, tag)) return found;
  return nullptr;
}
}  // namespace

void GameControllerBubble::onCreate() {
  Object* holder = object().child(kSpawnerChild);
  spawnFilas = holder ? holder->getComponent<SpawnFilas>() : nullptr;
  if (SpawnFilas* rows = spawnFilas.get()) {
    // The callback holds a handle instead of this, so a spawn reported after the controller is
    // gone calls nothing.
    Handle<GameControllerBubble> self(this);
    rows->setOnSpawn([self] {
      if (GameControllerBubble* c = self.get()) c->setBallCallBacks();
    });
  } else {
    logError("needs a SpawnFilas on its child " + std::to_string(kSpawnerChild));
  }
  bones_ = object().getComponentInChildren<SpawnHuesos>(true);
  basura_ = findTagged(object(), "Basura");
  require(Princess, "Princess");
  require(audioSourceSnore, "audioSourceSnore");
}

void GameControllerBubble::Init() {
  showMinigame();
  isLeafing = false;  // a laugh cut short by Exit must not block the next visit
  if (SpawnFilas* rows = spawnFilas.get()) rows->SpawnFila();
  // The spawn callback wires the rows too; this pass half a second later reads the children again
  // and so takes in items added since.
  invoke("setBallCallBacks", kWireDelay);
  setPrincess("idle", true);
  restartRoutine(initGame(), "initGame");
  // The timer counts from here: with no hit or tap she falls asleep after 8 s, which is 6 s after
  // the greeting ends.
  restartRoutine(sleepingPrincess(), "sleepingPrincess");
  showSnore(false);
}

void GameControllerBubble::Exit() {
  if (SpawnFilas* rows = spawnFilas.get()) rows->destroyFilas();
  // Bones in flight and everything that fell go too, so the next visit starts clean.
  if (SpawnHuesos* bones = bones_.get()) bones->destroyHueso();
  if (Object* bin = basura_.get())
    for (const auto& piece : bin->children()) piece->destroy();
  showSnore(false);
  hideMinigame();
}

void GameControllerBubble::setBallCallBacks() {
  // The list is rebuilt from the children present now; clearing it first keeps repeated calls from
  // entering an item twice.
  elementoAleatorio.clear();
  SpawnFilas* rows = spawnFilas.get();
  if (!rows) return;
  Handle<GameControllerBubble> self(this);
  for (const auto& row : rows->object().children()) {
    for (const auto& child : row->children()) {
      auto* item = child->getComponent<ElementoAleatorioSprite>();
      if (!item) continue;
      item->setOnBomb([self](int id) {
        if (GameControllerBubble* c = self.get()) c->playAnimation(id);
      });
      elementoAleatorio.emplace_back(item);
    }
  }
}

void GameControllerBubble::playAnimation(int id) {
  tipeOfBall = id;
  startRoutine(playAnimationPrincess(), "playAnimationPrincess");
}

void GameControllerBubble::touchPrincess() {
  if (!isLeafing) startRoutine(leafingPrincess(), "leafingPrincess");
}

void GameControllerBubble::setPrincess(const char* animation, bool loop) {
  if (SkeletonAnimation* princess = Princess.get()) princess->setAnimation(0, animation, loop);
}

void GameControllerBubble::showSnore(bool on) {
  if (AudioSource* snore = audioSourceSnore.get()) snore->object().setActive(on);
}

// Only the sound and the timer change here; the caller sets the animation that replaces the
// sleeping one.
void GameControllerBubble::restartSleep() {
  stopRoutine("sleepingPrincess");
  showSnore(false);
  startRoutine(sleepingPrincess(), "sleepingPrincess");
}

Routine GameControllerBubble::initGame() {
  setPrincess("saying-hi", true);
  co_await wait(kGreetTime);
  setPrincess("idle", true);
}

Routine GameControllerBubble::sleepingPrincess() {
  co_await wait(kSleepAfter);
  showSnore(true);
  setPrincess("sleeping", true);
}

Routine GameControllerBubble::leafingPrincess() {
  // The timer stops for the laugh and starts again after it, so a 3 s laugh puts sleep 11 s after
  // the tap.
  stopRoutine("sleepingPrincess");
  setPrincess("leafing", true);
  showSnore(false);
  float laugh = playAudioClip(audioClipLaugh);
  // Set before the wait, so touchPrincess ignores further taps until the laugh is over.
  isLeafing = true;
  co_await wait(laugh);
  setPrincess("idle", true);
  startRoutine(sleepingPrincess(), "sleepingPrincess");
  isLeafing = false;
}

Routine GameControllerBubble::playAnimationPrincess() {
  const int type = tipeOfBall;
  // The list has to hold at least one name, since k is used to index it.
  const int k = world().random().rangeInt(0, static_cast<int>(animations.size()) - 1);
  restartSleep();
  if (type == ElementoAleatorioSprite::HIT_OTHER) {
    setPrincess(animations[static_cast<std::size_t>(k)], false);
    // Kept in the order of animations: k = 0 pairs "hearths" with audioClipEyeHearths, 1 pairs
    // "bling" with audioClipCloseEyePrincess and 2 pairs "leafing" with the laugh. The check on k
    // leaves names added after the third without a voice.
    const AudioClipRef* voices[] = {&audioClipEyeHearths, &audioClipCloseEyePrincess, &audioClipLaugh};
    if (k < 3) playAudioClip(*voices[k]);
    co_await wait(kHappyTime);
    setPrincess("idle", true);
  } else if (type == ElementoAleatorioSprite::HIT_SPECIAL || type == ElementoAleatorioSprite::HIT_BOMB) {
    setPrincess(type == ElementoAleatorioSprite::HIT_SPECIAL ? "awesomed" : "surprised", false);
    // The two waits, 0.25 s before the voice and 0.75 s after it, add up to 1 s, so this reaction
    // lasts as long as a happy one.
    co_await wait(kOhDelay);
    playAudioClip(audioClipOhPrincess);
    co_await wait(kOhTail);
    setPrincess("idle", true);
  }
}

}  // namespace vb
