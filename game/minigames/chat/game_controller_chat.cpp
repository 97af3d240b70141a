/*
 * Runs an emoji chat in which the child's messages get random answers. sendMessage adds a bubble
 * and raises mensajeMandado; the next physics step turns that flag into a Contestando routine,
 * which waits, adds the prince's bubble and allows sending again. Before a new bubble comes,
 * RecorrerMensajes moves the older ones up, and onPhysicsStep counts the bubbles and removes the
 * oldest when there are too many. Some emojis also start an effect: kisses, hearts, a flash or
 * balloons. Scales recorded in onCreate are what the page buttons and kisses grow back to.
 */
#include "game/minigames/chat/game_controller_chat.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/chat/heart.h"
#include "game/minigames/chat/message.h"

namespace vb {

// audioSourceSecond is not listed because onCreate looks it up on the controller's own object.
VB_REFLECT(GameControllerChat) {
  r.field("princessMessage", &GameControllerChat::princessMessage)
      .field("princeMessage", &GameControllerChat::princeMessage)
      .field("WrapperMessages", &GameControllerChat::WrapperMessages)
      .field("skeletonAnimationsEmojis", &GameControllerChat::skeletonAnimationsEmojis)
      .field("audioClipsEmojis", &GameControllerChat::audioClipsEmojis)
      .field("emojiBlocks", &GameControllerChat::emojiBlocks)
      .field("buttonRight", &GameControllerChat::buttonRight)
      .field("buttonLeft", &GameControllerChat::buttonLeft)
      .field("audioClipSend", &GameControllerChat::audioClipSend)
      .field("audioClipReceive", &GameControllerChat::audioClipReceive)
      .field("modelHeart", &GameControllerChat::modelHeart)
      .field("audioClipHeartGenerate", &GameControllerChat::audioClipHeartGenerate)
      .field("audioClipHeartBurst", &GameControllerChat::audioClipHeartBurst)
      .field("spriteRendererFlash", &GameControllerChat::spriteRendererFlash)
      .field("parentDestructible", &GameControllerChat::parentDestructible)
      .field("modelBalloon", &GameControllerChat::modelBalloon)
      .field("audioClipBalloonBurst", &GameControllerChat::audioClipBalloonBurst)
      .field("particleSystemBalloonBurst", &GameControllerChat::particleSystemBalloonBurst)
      .field("spriteRendererKisses", &GameControllerChat::spriteRendererKisses)
      .field("audioClipKiss", &GameControllerChat::audioClipKiss)
      .field("audioSourcePrince", &GameControllerChat::audioSourcePrince)
      .field("audioSourcePrincess", &GameControllerChat::audioSourcePrincess)
      .field("audioSourceButton", &GameControllerChat::audioSourceButton)
      .method("sendMessage", &GameControllerChat::sendMessage)
      .method("moveNextEmojis", &GameControllerChat::moveNextEmojis)
      .method("moveBackEmojis", &GameControllerChat::moveBackEmojis)
      .method("Contestando", &GameControllerChat::Contestando)
      .method("playAudioPrincess", &GameControllerChat::playAudioPrincess)
      .method("activeKisses", &GameControllerChat::activeKisses)
      .method("dropHearts", &GameControllerChat::dropHearts)
      .method("activeFlash", &GameControllerChat::activeFlash)
      .method("dropBalloons", &GameControllerChat::dropBalloons);
}

namespace {
constexpr float kBubblePop = 0.2f;    // seconds a new bubble takes to grow
constexpr float kBubbleMove = 0.08f;  // seconds older bubbles take to move up
constexpr float kFirstAnswer = 0.5f;  // seconds before the opening answer (plus 0.1)
constexpr float kAnswer = 3;          // seconds before a later answer (plus 0.1)
constexpr float kFade = 0.25f;        // seconds of the kisses' and the flash's fades
constexpr float kEffectsTopY = 5;     // hearts and balloons go above this y
constexpr int kHeartsPerDrop = 12, kBalloonsPerDrop = 8;
const Color kClearWhite{1, 1, 1, 0};
const Color kWhite{1, 1, 1, 1};
}  // namespace

void GameControllerChat::onCreate() {
  if (!audioSourceSecond) audioSourceSecond = object().getComponent<AudioSource>();
  require(princessMessage, "princessMessage");
  require(princeMessage, "princeMessage");
  require(WrapperMessages, "WrapperMessages");
  require(parentDestructible, "parentDestructible");
  if (skeletonAnimationsEmojis.empty()) logError("needs 'skeletonAnimationsEmojis' set in the scene");
  if (audioClipsEmojis.size() != skeletonAnimationsEmojis.size())
    logWarning(std::to_string(audioClipsEmojis.size()) + " emoji sounds for " +
               std::to_string(skeletonAnimationsEmojis.size()) + " emojis");
  if (emojiBlocks.empty()) logError("needs 'emojiBlocks' set in the scene");
  // Pop-ins and kisses grow back to the scales they were made with, whatever a cut-off tween left.
  for (const auto& block : emojiBlocks) {
    // An unset page still adds an empty list, which keeps pageScales_ in step with emojiBlocks.
    // The page methods index both with nextCounter and no further check, so emojiBlocks must not
    // grow after this.
    std::vector<Vec3> scales;
    if (Object* page = block.get())
      for (const auto& button : page->children()) scales.push_back(button->transform().localScale());
    pageScales_.push_back(std::move(scales));
  }
  // An unset kiss adds a scale of 1 for the same reason: activeKisses reads both lists with one
  // index.
  for (const auto& kiss : spriteRendererKisses)
    kissScales_.push_back(kiss ? kiss->transform().localScale() : Vec3{1, 1, 1});
}

void GameControllerChat::Init() {
  showMinigame();
  NewGame();
  nextCounter = 0;
  showPage(nextCounter);
  PoderMandarMensaje = true;
  isInit = true;
  if (SpriteRenderer* flash = spriteRendererFlash.get()) {
    Tween::killTweensOf(*flash);
    flash->color = kClearWhite;
    flash->object().setActive(false);
  }
  restartRoutine(playAudioPrincess(), "playAudioPrincess");
}

void GameControllerChat::NewGame() {
  // Set as if the child had just sent something, so the prince opens the chat; with isInit set,
  // his first bubble comes after about 0.6 s.
  mensajeMandado = true;
  reset();
}

void GameControllerChat::reset() {
  if (Object* wrapper = WrapperMessages.get())
    for (const auto& bubble : wrapper->children()) bubble->destroy();
  for (auto& slot : mensajesEnviados) slot.reset();
}

void GameControllerChat::Exit() {
  hideMinigame();
  if (Object* holder = parentDestructible.get())
    for (const auto& child : holder->children()) child->destroy();
  for (const auto& kiss : spriteRendererKisses)
    if (SpriteRenderer* mark = kiss.get()) {
      Tween::killTweensOf(*mark);
      mark->object().setActive(false);
    }
  stopRoutine("playAudioPrincess");
}

void GameControllerChat::onPhysicsStep() {
  Object* wrapper = WrapperMessages.get();
  // sendMessage and Contestando read this stored count, not the wrapper, so they may see a number
  // from the step before.
  lista = wrapper ? static_cast<int>(wrapper->childCount()) : 0;
  if (mensajeMandado) {
    startRoutine(Contestando(), "Contestando");
    mensajeMandado = false;
  }
  // With three or more bubbles the one in slot 0 goes. This also opens the way for sendMessage,
  // which adds a bubble only while lista is 2 or less.
  if (lista > 2)
    if (Object* oldest = mensajesEnviados[0].get()) oldest->destroy();
}

// Assigns the clip to the source, so a new message sound takes the place of the last one. Returns
// the clip's length even when there is no source to play it, and 0 without a clip.
float GameControllerChat::playSecondSound(const AudioClipRef& clip) {
  if (!audioSourceSecond) audioSourceSecond = object().getComponent<AudioSource>();
  AudioSource* source = audioSourceSecond.get();
  if (!source || !clip) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return clip->length();
}

// Plays the clip as a one-shot and leaves the source's own clip as playSecondSound set it, so
// bursts and kisses do not replace a message sound.
void GameControllerChat::playEffect(const AudioClipRef& clip) {
  if (!audioSourceSecond) audioSourceSecond = object().getComponent<AudioSource>();
  if (AudioSource* source = audioSourceSecond.get(); source && clip) source->playOneShot(clip);
}

// Refills the slots from the wrapper's children in order, which makes slot 0 the oldest, then
// moves the recorded bubbles by Suma. It must run before newBubble, or the new bubble would be
// moved up with the old ones.
void GameControllerChat::RecorrerMensajes() {
  for (auto& slot : mensajesEnviados) slot.reset();
  Object* wrapper = WrapperMessages.get();
  if (!wrapper) return;
  std::size_t recorded = 0;
  for (const auto& bubble : wrapper->children()) {
    // A bubble told to go can still be among the children; recording it would waste a slot and a
    // later destroy on it.
    if (bubble->destroyRequested()) continue;
    if (recorded < mensajesEnviados.size())
      mensajesEnviados[recorded++] = Handle<Object>(bubble.get());
    else if (Object* oldest = mensajesEnviados[0].get())
      oldest->destroy();
  }
  for (const auto& slot : mensajesEnviados) {
    Object* bubble = slot.get();
    if (!bubble) continue;
    if (Message* message = bubble->getComponent<Message>())
      message->moveBy(Suma, kBubbleMove);
    else
      Tween::moveBy(bubble->transform(), Suma, kBubbleMove);
  }
}

// Grows a copy of the bubble template from nothing to the template's scale at the template's local
// position. An id out of range is dropped without a message, which covers the -1 that Contestando
// passes when there are no emojis.
void GameControllerChat::newBubble(const Handle<Message>& model, int id) {
  Message* source = model.get();
  Object* wrapper = WrapperMessages.get();
  if (!source || !wrapper || id < 0 || id >= emojiCount()) return;
  Object* emoji = skeletonAnimationsEmojis[static_cast<std::size_t>(id)].get();
  if (!emoji) {
    logError("emoji " + std::to_string(id) + " has no template");
    return;
  }
  const Object& bubbleTemplate = source->object();
  Object* copy = instantiate(bubbleTemplate, wrapper);
  if (!copy) return;
  copy->transform().setLocalPosition(bubbleTemplate.transform().localPosition());
  const Vec3 scale = bubbleTemplate.transform().localScale();
  copy->transform().setLocalScale({0, 0, scale.z});
  Tween::scaleTo(copy->transform(), scale, kBubblePop);
  // The sound list may be shorter than the emoji list; such an emoji gets an empty clip and its
  // bubble still appears.
  const AudioClipRef clip =
      id < static_cast<int>(audioClipsEmojis.size()) ? audioClipsEmojis[static_cast<std::size_t>(id)] : AudioClipRef{};
  if (Message* message = copy->getComponent<Message>()) message->spawn(*emoji, clip);
}

void GameControllerChat::sendMessage(int id) {
  if (id < 0 || id >= emojiCount()) {
    logError("no emoji " + std::to_string(id) + " (there are " + std::to_string(emojiCount()) + ")");
    return;
  }
  playSecondSound(audioClipSend);
  // More than two bubbles counted: no bubble, but the emoji's effect still plays.
  if (lista <= 2 && PoderMandarMensaje) {
    RecorrerMensajes();
    newBubble(princessMessage, id);
    mensajeMandado = true;
  }
  // Kisses and the flash restart, because each works on one fixed set of sprites that two runs
  // would fight over. Hearts and balloons are new copies every time, so several drops may overlap.
  switch (id) {
    case kKissesA:
    case kKissesB:
      restartRoutine(activeKisses(), "activeKisses");
      break;
    case kHeartsA:
    case kHeartsB:
      startRoutine(dropHearts(), "dropHearts");
      break;
    case kFlash:
      restartRoutine(activeFlash(), "activeFlash");
      break;
    case kBalloons:
      startRoutine(dropBalloons(), "dropBalloons");
      break;
    default:
      break;
  }
}

// Sends made during the wait start more of these routines, and the first to finish stops the rest,
// so quick sends share one answer: with sends at 0 s and 1 s, the answer comes at about 3.1 s and
// the one due at 4.1 s is dropped.
Routine GameControllerChat::Contestando() {
  if (lista > 3)
    if (Object* oldest = mensajesEnviados[0].get()) oldest->destroy();
  if (isInit) {
    isInit = false;
    co_await wait(kFirstAnswer);
  } else {
    co_await wait(kAnswer);
  }
  // Sending is closed just before the answer, so that the child's bubble and the prince's do not
  // arrive together and move the list twice at once.
  PoderMandarMensaje = false;
  co_await wait(0.1f);
  const int id = emojiCount() > 0 ? world().random().rangeInt(0, emojiCount() - 1) : -1;
  RecorrerMensajes();
  playSecondSound(audioClipReceive);
  newBubble(princeMessage, id);
  while (lista > 3) co_await wait(0.1f);
  PoderMandarMensaje = true;
  stopRoutine("Contestando");  // this one and any started by later sends
}

void GameControllerChat::showPage(int page) {
  for (std::size_t i = 0; i < emojiBlocks.size(); ++i)
    if (Object* block = emojiBlocks[i].get()) block->setActive(static_cast<int>(i) == page);
}

// Squeezes the arrow narrow and tall, then lets it spring to 0.6. Killing the old tween first lets
// quick taps start the spring afresh.
void GameControllerChat::popArrow(const Handle<Object>& arrow) {
  if (Object* button = arrow.get()) {
    Transform& t = button->transform();
    Tween::killTweensOf(t);
    t.setLocalScale({0.4f, 0.8f, 0});
    Tween::scaleTo(t, 0.6f, 0.4f).ease(Ease::OutElastic);
  }
  if (AudioSource* sound = audioSourceButton.get()) sound->play();
}

// Steps to the next page and wraps round: with three pages, page 2 is followed by page 0. The new
// page's buttons then pop in from nothing.
void GameControllerChat::moveNextEmojis() {
  const int pages = static_cast<int>(emojiBlocks.size());
  if (pages == 0) return;
  nextCounter = nextCounter + 1 >= pages ? 0 : nextCounter + 1;
  showPage(nextCounter);
  Object* page = emojiBlocks[static_cast<std::size_t>(nextCounter)].get();
  const auto& scales = pageScales_[static_cast<std::size_t>(nextCounter)];
  // The bound i + 1 leaves out the page's last child, so a page with seven children pops the first
  // six and the seventh keeps its scale.
  for (std::size_t i = 0; page && i + 1 < page->childCount() && i < scales.size(); ++i) {
    Transform& t = page->child(i)->transform();
    Tween::killTweensOf(t);
    t.setLocalScale({0, 0, scales[i].z});
    Tween::scaleTo(t, scales[i], 0.1f);
  }
  popArrow(buttonRight);
}

void GameControllerChat::moveBackEmojis() {
  const int pages = static_cast<int>(emojiBlocks.size());
  if (pages == 0) return;
  // Wraps the other way: with three pages, going back from page 0 gives page 2.
  nextCounter = nextCounter - 1 < 0 ? pages - 1 : nextCounter - 1;
  showPage(nextCounter);
  Object* page = emojiBlocks[static_cast<std::size_t>(nextCounter)].get();
  const auto& scales = pageScales_[static_cast<std::size_t>(nextCounter)];
  for (std::size_t i = 0; page && i + 1 < page->childCount() && i < scales.size(); ++i) {
    Transform& t = page->child(i)->transform();
    Tween::killTweensOf(t);
    t.setLocalScale({0, 0, scales[i].z});
    Tween::scaleTo(t, scales[i], 0.1f);
  }
  popArrow(buttonLeft);
}

// Never ends by itself: the princess and the prince take turns, each after a random 1.2 to 7.2 s,
// until Exit stops the routine by name.
Routine GameControllerChat::playAudioPrincess() {
  for (;;) {
    co_await wait(world().random().range(1.2f, 7.2f));
    if (AudioSource* princess = audioSourcePrincess.get()) princess->play();
    co_await wait(world().random().range(1.2f, 7.2f));
    if (AudioSource* prince = audioSourcePrince.get()) prince->play();
  }
}

// Hides all the marks, shows them one by one 0.2 s apart, then fades them in the same order. With
// five marks they appear at 0 to 0.8 s, and the first starts to fade at 1.1 s.
Routine GameControllerChat::activeKisses() {
  for (const auto& kiss : spriteRendererKisses)
    if (SpriteRenderer* mark = kiss.get()) {
      mark->object().setActive(false);
      Tween::killTweensOf(*mark);
      Tween::colorTo(*mark, kClearWhite, kFade);
    }
  for (std::size_t i = 0; i < spriteRendererKisses.size(); ++i) {
    SpriteRenderer* mark = spriteRendererKisses[i].get();
    if (!mark) continue;
    Transform& t = mark->transform();
    const Vec3 full = kissScales_[i];
    Tween::killTweensOf(t);
    t.setLocalScale(full * 0.5f);
    mark->object().setActive(true);
    Tween::scaleTo(t, full, 0.2f);
    // Ends the fade to clear begun in the first loop, which would otherwise pull against the fade
    // to white.
    Tween::killTweensOf(*mark);
    Tween::colorTo(*mark, kWhite, kFade);
    playEffect(audioClipKiss);
    co_await wait(0.2f);
  }
  co_await wait(0.1f);
  for (const auto& kiss : spriteRendererKisses) {
    SpriteRenderer* mark = kiss.get();
    if (!mark) continue;
    Tween::colorTo(*mark, kClearWhite, kFade);
    co_await wait(0.2f);
  }
}

Routine GameControllerChat::activeFlash() {
  SpriteRenderer* flash = spriteRendererFlash.get();
  if (!flash) co_return;
  // A handle, not the bare pointer, is carried over the wait, since the sprite may be gone by
  // then.
  Handle<SpriteRenderer> kept(flash);
  Tween::killTweensOf(*flash);
  flash->object().setActive(true);
  Tween::colorTo(*flash, kWhite, kFade);
  co_await wait(kFade);
  if (SpriteRenderer* light = kept.get()) {
    Tween::colorTo(*light, kClearWhite, kFade);
    light->object().setActive(false);
  }
}

Routine GameControllerChat::dropHearts() {
  // Tested once, before the loop, so a drop that has begun goes on to its 12 hearts even if that
  // passes kMaxHearts. The random gaps of 0.05 to 0.15 s spread it over 0.6 to 1.8 s.
  if (Heart::quantity >= kMaxHearts) co_return;
  for (int i = 0; i < kHeartsPerDrop; ++i) {
    co_await wait(0.05f * static_cast<float>(world().random().rangeInt(1, 3)));
    // Looked up again after each wait, because the template or the holder may have gone in the
    // meantime; the drop then stops.
    Heart* model = modelHeart.get();
    Object* holder = parentDestructible.get();
    if (!model || !holder) co_return;
    Vec3 at = holder->transform().position();
    at.x += world().random().range(-1.5f, 1.5f);
    Object* copy = instantiate(model->object(), at, 0, holder);
    if (!copy) continue;
    copy->transform().setLocalScale(model->transform().localScale() * world().random().range(0.5f, 1.4f));
    if (Heart* heart = copy->getComponent<Heart>()) {
      heart->setLimitY(kEffectsTopY);
      // The callback keeps a bare this, so the controller has to outlive the hearts it drops. The
      // same holds for the balloons below.
      heart->setOnBurst([this](Vec2) { playEffect(audioClipHeartBurst); });
    }
    playEffect(audioClipHeartGenerate);
  }
}

Routine GameControllerChat::dropBalloons() {
  // Like the hearts, tested only at the start; the eight balloons then take between 0.4 and 1.2 s
  // to appear.
  if (Balloon::quantity > kMaxBalloons) co_return;
  for (int i = 0; i < kBalloonsPerDrop; ++i) {
    co_await wait(0.05f * static_cast<float>(world().random().rangeInt(1, 3)));
    Balloon* model = modelBalloon.get();
    Object* holder = parentDestructible.get();
    if (!model || !holder) co_return;
    Vec3 at = holder->transform().position();
    at.x += world().random().range(-1.5f, 1.5f);
    Object* copy = instantiate(model->object(), at, 0, holder);
    if (!copy) continue;
    if (Balloon* balloon = copy->getComponent<Balloon>()) {
      balloon->setLimitY(kEffectsTopY);
      balloon->setOnBurst([this](int, Vec2 where) {
        playEffect(audioClipBalloonBurst);
        // One particle system serves all the balloons: it is moved to the burst point, keeping its
        // own z and so its depth, before it plays.
        if (ParticleSystem* pop = particleSystemBalloonBurst.get()) {
          pop->transform().setPosition({where.x, where.y, pop->transform().position().z});
          pop->play();
        }
      });
    }
  }
}

}  // namespace vb
