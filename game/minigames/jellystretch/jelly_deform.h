#pragma once
// The jelly of the stretch minigame. It rests at the world origin in a box of
// four walls. Grabbed and pulled, it turns to face the finger and stretches
// along that line, screaming louder the further it is pulled; let go, it shoots
// the other way, hitting up to three walls (a sticky splat at each hit), and
// springs back to the centre, idles and falls asleep. A release after exactly
// one move report makes it giggle instead; a release with no move, or a pull
// under one unit, only wakes it up briefly.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/sequence.h"

namespace vb {

class AudioSource;
class Collider;
class GameControllerJellyDeform;
class SkeletonAnimation;
class SpriteRenderer;
class TouchHandler;

class JellyDeform : public Component {
  VB_COMPONENT(JellyDeform, Component)
 public:
  // Plays the splat sound and stops the hint.
  Handle<GameControllerJellyDeform> gcj;
  // The grab and giggle sound, on the jelly's own source.
  AudioClipRef audioClipJello;
  // The splat sound, through the controller's source.
  AudioClipRef audioClipSticky;
  // Snoring, played while asleep.
  Handle<AudioSource> sleep;
  // The stretch scream; its volume follows the pull.
  Handle<AudioSource> audioClipScream;
  // Top-right and bottom-left inner corners of the box.
  Handle<Object> maxPoint;
  Handle<Object> minPoint;
  // "sleep", "streched", "idle" (looping) and "awesomed" (once).
  Handle<SkeletonAnimation> jellyAnimation;
  // Its first three children are the splats (each with a sprite).
  Handle<Object> particlesJelly;
  // Last distance from the jelly to the finger, world units.
  float distancia = 0;
  // Pull strength: distance from the origin to the finger, world units.
  float force = 0;
  // A grab is in progress.
  bool canMove = false;

  // The jelly's own source.
  Handle<AudioSource> audio;
  // World points of the wall hits of the last shot.
  std::array<Vec2, 3> particlesPos{};
  // Hits recorded.
  int index = 0;
  // The walls as segments from linePointA[i] to linePointB[i]: left, bottom, top, right.
  std::vector<Vec2> linePointA;
  std::vector<Vec2> linePointB;
  // Stretch law: height s = force x strength + bias.
  float bias = 1.18f;
  float strength = 0.3f;
  // Local scale at creation.
  Vec2 startScale{1, 1};
  Handle<TouchHandler> touchHandler;
  // Signed angle in degrees from straight up to the finger, counter-clockwise positive.
  float stretchAngle = 0;
  // Move reports since the grab (-1 once the jelly has settled).
  int oneTouch = 0;
  // The collider found under the last touch.
  Handle<Collider> touchOn;

  // Sets a clip on the jelly's own source and plays it; the clip's length in seconds.
  float playAudioClip(const AudioClipRef& clip);
  // (sin r x dist, cos r x dist) with r the angle in radians.
  static Vec2 GetPosition(float degrees, float dist);

  // Timed sequences.
  // Settles: idle for 2 s, then asleep.
  Routine wait();
  // The giggle: "awesomed" once, then asleep.
  Routine shakeJello();
  // One splat every 0.2 s at the hits of the last shot.
  Routine playStickySound();
  // Lowers a source's volume to 0 over FadeTime seconds, stops it and puts the volume back.
  Routine fadeOut(Handle<AudioSource> audioSource, float FadeTime);

  // Touch reports from the dispatcher.
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

  // Whether the shot of the last release is still flying.
  bool shotFlying() const { return shot_.isActive(); }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // Back to rest at the centre, asleep, with the splats hidden and nothing moving.
  void settle();
  void buildShot();
  void hideSplats();
  // Ends a running fade and gives its source the volume it had before the fade.
  void stopFade();
  void play(const char* animation, bool loop);
  // Stops every instance of a routine and starts it again.
  void restart(Routine routine, const std::string& name);
  SpriteRenderer* splat(int i) const;

  Sequence shot_;
  // The source of the running fade and the volume it goes back to.
  Handle<AudioSource> fading_;
  float fadeVolume_ = 1;
};

}  // namespace vb
