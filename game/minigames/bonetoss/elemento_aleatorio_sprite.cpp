/*
 * Decides what an item is and what a bone does to it. The sprite index picked by NewGame sets the
 * kind, and onTriggerEnter branches on it: a bomb switches on its blast area, the special item
 * loosens everything tagged "Bubble", and the type of a bone's hit goes out through onBomb. Sounds
 * come from two sources, the item's own and its parent row's, both looked up in onCreate.
 */
#include "game/minigames/bonetoss/elemento_aleatorio_sprite.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(ElementoAleatorioSprite) {
  r.field("Elementos", &ElementoAleatorioSprite::Elementos)
      .field("Bomba", &ElementoAleatorioSprite::Bomba)
      .field("specialBombParticles", &ElementoAleatorioSprite::specialBombParticles)
      .field("audioClipBubble", &ElementoAleatorioSprite::audioClipBubble)
      .field("audioClipExplosion", &ElementoAleatorioSprite::audioClipExplosion)
      .field("audioClipSpecial", &ElementoAleatorioSprite::audioClipSpecial)
      .method("NewGame", &ElementoAleatorioSprite::NewGame)
      .method("playSoundAnyBubble", &ElementoAleatorioSprite::playSoundAnyBubble)
      .method("Desactivar", &ElementoAleatorioSprite::Desactivar)
      .method("multipleBubbleSounds", &ElementoAleatorioSprite::multipleBubbleSounds);
}

void ElementoAleatorioSprite::onCreate() {
  NewGame();
  rb = object().getComponent<Body2D>();
  if (Object* thunder = world().find("Thunder")) particlesThunder = thunder->getComponent<ParticleSystem>();
  audioSource = object().getComponent<AudioSource>();
  // Taken while the item still hangs in its row; FallBubble later moves it to another parent, but
  // this handle keeps pointing at the row's source.
  if (Object* row = object().parent()) audioSourceSecond = row->getComponent<AudioSource>();
}

void ElementoAleatorioSprite::NewGame() {
  if (Elementos.empty()) return;
  // Both ends can be drawn, so the upper one is size() - 1. The bomb is index 7, so a list of
  // fewer than eight sprites yields none here.
  setElemento(world().random().rangeInt(0, static_cast<int>(Elementos.size()) - 1));
}

void ElementoAleatorioSprite::setElemento(int index) {
  NumeroSprite = index;
  auto* sprite = object().getComponent<SpriteRenderer>();
  if (sprite && index >= 0 && index < static_cast<int>(Elementos.size()))
    sprite->sprite = Elementos[static_cast<std::size_t>(index)];
}

void ElementoAleatorioSprite::playSound(const AudioClipRef& clip) {
  if (AudioSource* source = audioSource.get(); source && clip) source->playOneShot(clip);
}

void ElementoAleatorioSprite::playSoundAnyBubble() { playSound(audioClipBubble); }

void ElementoAleatorioSprite::playSecondSound(const AudioClipRef& clip) {
  if (AudioSource* source = audioSourceSecond.get(); source && clip) source->playOneShot(clip);
}

// Only the collider goes off; the object stays active, which is what makes the check in explode
// refuse a second blast.
void ElementoAleatorioSprite::Desactivar() {
  if (Object* blast = Bomba.get())
    if (auto* circle = blast->getComponent<CircleCollider2D>()) circle->setEnabled(false);
}

void ElementoAleatorioSprite::explode() {
  Object* blast = Bomba.get();
  if (!blast || blast->activeSelf()) return;  // a bomb goes off once
  blast->setActive(true);
  invoke("Desactivar", kBlastTime);
}

void ElementoAleatorioSprite::sweepAll() {
  BubbleObj.clear();
  for (Object* item : world().findAllWithTag("Bubble")) BubbleObj.emplace_back(item);
  Random& random = world().random();
  for (const auto& handle : BubbleObj) {
    Object* item = handle.get();
    if (!item) continue;
    if (auto* body = item->getComponent<Body2D>()) {
      // The type changes before the push, because a kinematic body does not respond to forces.
      body->setType(BodyType::Dynamic);
      body->addForce({static_cast<float>(random.rangeInt(-50, 49)), static_cast<float>(kKnockUp)});
    }
    // With its circle off, a loosened item takes no more hits through it while it falls.
    if (auto* circle = item->getComponent<CircleCollider2D>()) circle->setEnabled(false);
  }
}

void ElementoAleatorioSprite::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Hueso")) {
    if (isBomb()) {
      explode();
      playSound(audioClipExplosion);
      onBomb(HIT_BOMB);
    } else if (isSpecial()) {
      sweepAll();
      if (Object* burst = specialBombParticles.get()) {
        // Under "Basura" the burst is cleared with the fallen pieces when
        // GameControllerBubble::Exit empties it; without that object it goes beside the item,
        // under the same parent.
        Object* parent = world().findWithTag("Basura");
        instantiate(*burst, transform().position(), 0, parent ? parent : object().parent())->setActive(true);
      }
      if (ParticleSystem* thunder = particlesThunder.get()) thunder->play();
      playSound(audioClipSpecial);
      onBomb(HIT_SPECIAL);
      startRoutine(multipleBubbleSounds(), "multipleBubbleSounds");
    } else {
      onBomb(HIT_OTHER);
    }
  } else if (other.object().compareTag("Bomba") && isBomb()) {
    explode();  // set off by another bomb: no sound, no callback
  }
}

// The sounds start at about 0, 0.05, 0.1, 0.15 and 0.2 s, and the routine ends one gap after the
// last.
Routine ElementoAleatorioSprite::multipleBubbleSounds() {
  for (int i = 0; i < kSpecialPops; ++i) {
    playSecondSound(audioClipBubble);
    co_await wait(kSpecialPopGap);
  }
}

}  // namespace vb
