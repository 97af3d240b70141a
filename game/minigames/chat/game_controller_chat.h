#pragma once
// A pretend chat between the princess (the child) and a prince: the child sends
// animated emojis from pages of emoji buttons, each one a speech bubble that
// pushes the older ones up; some emojis set off kisses, rising hearts, a camera
// flash or rising balloons. The prince answers with a random emoji 0.6 s after
// the chat opens and 3.1 s after each send, and both voices chatter now and
// then. It never completes.
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Balloon;
class Heart;
class Message;
class ParticleSystem;
class SpriteRenderer;

class GameControllerChat : public MinigameBaseController {
  VB_COMPONENT(GameControllerChat, MinigameBaseController)
 public:
  // Emoji ids with a screen effect.
  static constexpr int kKissesA = 4, kKissesB = 11, kHeartsA = 5, kHeartsB = 7, kFlash = 8, kBalloons = 10;
  // Live counts from which no more hearts (at least) or balloons (above) are released.
  static constexpr int kMaxHearts = 48, kMaxBalloons = 23;

  // The child's and the prince's bubble templates.
  Handle<Message> princessMessage;
  Handle<Message> princeMessage;
  // Parent of every bubble.
  Handle<Object> WrapperMessages;
  // The animated emoji templates, by emoji id.
  std::vector<Handle<Object>> skeletonAnimationsEmojis;
  // The emoji sounds, by emoji id.
  std::vector<AudioClipRef> audioClipsEmojis;
  // The pages of emoji buttons; the last child of each page is not a button.
  std::vector<Handle<Object>> emojiBlocks;
  // The page arrows.
  Handle<Object> buttonRight;
  Handle<Object> buttonLeft;
  AudioClipRef audioClipSend;
  AudioClipRef audioClipReceive;
  // The rising heart template.
  Handle<Heart> modelHeart;
  AudioClipRef audioClipHeartGenerate;
  AudioClipRef audioClipHeartBurst;
  // The full-screen flash.
  Handle<SpriteRenderer> spriteRendererFlash;
  // Parent of the hearts and balloons.
  Handle<Object> parentDestructible;
  // The rising balloon template.
  Handle<Balloon> modelBalloon;
  AudioClipRef audioClipBalloonBurst;
  // Played where a balloon bursts.
  Handle<ParticleSystem> particleSystemBalloonBurst;
  // The kiss marks, in the order they appear.
  std::vector<Handle<SpriteRenderer>> spriteRendererKisses;
  AudioClipRef audioClipKiss;
  // The background voices (clips set in the scene) and the page arrows' sound.
  Handle<AudioSource> audioSourcePrince;
  Handle<AudioSource> audioSourcePrincess;
  Handle<AudioSource> audioSourceButton;

  // How far older bubbles move up, world units.
  Vec3 Suma{0, 2.3f, 0};
  // The source of the controller's own object, for the send and receive sounds.
  Handle<AudioSource> audioSourceSecond;
  // The bubbles recorded for moving and trimming, oldest first.
  std::array<Handle<Object>, 3> mensajesEnviados;
  // An answer is due.
  bool mensajeMandado = true;
  // The number of bubbles, counted every physics step.
  int lista = 0;
  // The emoji page on show.
  int nextCounter = 0;
  // The child may add a bubble.
  bool PoderMandarMensaje = true;
  // The next answer is the opening one.
  bool isInit = true;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // An emoji button was pressed.
  void sendMessage(int id);
  void moveNextEmojis();
  void moveBackEmojis();

  void NewGame();
  // Destroys every bubble.
  void reset();
  // Records the bubbles and moves them up, before a new one is added.
  void RecorrerMensajes();
  // Plays a clip on audioSourceSecond; its length.
  float playSecondSound(const AudioClipRef& clip);

  // Timed sequences, started and stopped by their names.
  // The prince's answer.
  Routine Contestando();
  // The voices chatter at random intervals.
  Routine playAudioPrincess();
  Routine activeKisses();
  Routine dropHearts();
  Routine activeFlash();
  Routine dropBalloons();

 protected:
  void onCreate() override;
  void onPhysicsStep() override;

 private:
  // A new bubble from a template, with emoji `id`, under WrapperMessages.
  void newBubble(const Handle<Message>& model, int id);
  // The effects' sounds overlap on audioSourceSecond instead of cutting each other.
  void playEffect(const AudioClipRef& clip);
  void showPage(int page);
  void popArrow(const Handle<Object>& arrow);
  int emojiCount() const { return static_cast<int>(skeletonAnimationsEmojis.size()); }
  // Scales the pages' buttons and the kiss marks were made with.
  std::vector<std::vector<Vec3>> pageScales_;
  std::vector<Vec3> kissScales_;
};

}  // namespace vb
