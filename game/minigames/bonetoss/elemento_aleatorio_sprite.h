#pragma once
// An item of a row: it shows one of its sprites at random. Hit by a bone, a bomb
// blows up its neighbours (its blast area), the special item knocks every item
// loose with a flash of lightning, and any item reports the hit to onBomb (0
// bomb, 1 special, 2 other). A bomb caught in another bomb's blast goes off too.
// Falling is FallBubble's part.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/events.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Body2D;
class Collider;
class ParticleSystem;
class Sprite;
class SpriteRenderer;

class ElementoAleatorioSprite : public Component {
  VB_COMPONENT(ElementoAleatorioSprite, Component)
 public:
  static constexpr int BALL_SPECIAL = 0;
  static constexpr int BALL_BOMB = 7;
  // Hit types reported to onBomb.
  static constexpr int HIT_BOMB = 0;
  static constexpr int HIT_SPECIAL = 1;
  static constexpr int HIT_OTHER = 2;
  // Seconds a blast area stays live.
  static constexpr float kBlastTime = 0.1f;
  // The special item's bubble sounds: how many, how far apart (seconds).
  static constexpr int kSpecialPops = 5;
  static constexpr float kSpecialPopGap = 0.05f;
  // The push of a knocked item, newtons over one step: x a random integer in [-50, 49], y this.
  static constexpr int kKnockUp = 100;

  // The item sprites: BALL_SPECIAL, then ordinary ones, BALL_BOMB the bomb.
  std::vector<std::shared_ptr<Sprite>> Elementos;
  // The blast area (tagged "Bomba"), shown when the bomb goes off.
  Handle<Object> Bomba;
  // Template of the special item's burst.
  Handle<Object> specialBombParticles;
  AudioClipRef audioClipBubble;
  AudioClipRef audioClipExplosion;
  AudioClipRef audioClipSpecial;

  // Told the type of each hit; calls nothing until set.
  Slot<int> onBomb;
  // The items knocked by the last special hit.
  std::vector<Handle<Object>> BubbleObj;
  Handle<Body2D> rb;
  // The lightning of the object named "Thunder".
  Handle<ParticleSystem> particlesThunder;
  Handle<AudioSource> audioSource;
  // Its row's source.
  Handle<AudioSource> audioSourceSecond;
  // Index of the sprite shown.
  int NumeroSprite = 0;

  // Shows a sprite picked at random.
  void NewGame();
  // Shows Elementos[index] (the item's kind follows the index).
  void setElemento(int index);
  void playSound(const AudioClipRef& clip);
  void playSoundAnyBubble();
  void playSecondSound(const AudioClipRef& clip);
  // Switches the blast area's collider off.
  void Desactivar();
  void setOnBomb(Slot<int>::Fn callback) { onBomb.set(std::move(callback)); }
  bool isBomb() const { return NumeroSprite == BALL_BOMB; }
  bool isSpecial() const { return NumeroSprite == BALL_SPECIAL; }

  // The special item's bubble sounds on the row's source.
  Routine multipleBubbleSounds();

 protected:
  void onCreate() override;
  void onTriggerEnter(Collider& other) override;

 private:
  // Shows the blast area; its collider goes off after kBlastTime.
  void explode();
  // Knocks every item loose.
  void sweepAll();
};

}  // namespace vb
