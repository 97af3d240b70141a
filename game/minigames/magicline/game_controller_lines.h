#pragma once
// The magic line: the child draws a line with a finger inside the drawing
// rectangle. The woman appears where the finger first touches and stays; the
// man rides the fingertip. When the finger lifts, the man walks back along the
// line towards her, swallowing it; when he arrives they kiss, a burst of
// particles plays and half of the time hearts or balloons rise. A new
// background shape is then shown for the next line. It never completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/render/line_material.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class Balloon;
class Heart;
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;

class GameControllerLines : public MinigameBaseController {
  VB_COMPONENT(GameControllerLines, MinigameBaseController)
 public:
  // Points a line holds at most; the line ends by itself when it has them.
  static constexpr int MAX_POINTS = 500;
  // A line of this many points or fewer is discarded.
  static constexpr int MIN_POINTS = 4;
  // Hearts alive below which dropHearts makes more; balloons alive up to which dropBalloons does.
  static constexpr int MAX_HEARTS = 48;
  static constexpr int MAX_BALLOONS = 23;
  // Risen hearts and balloons go above this y (world units).
  static constexpr float RISE_LIMIT = 5;

  // Material of the drawn line.
  LineMaterial lineMaterial;
  // The two characters, each with its own sound source on the same object.
  Handle<SkeletonAnimation> ballWoman;
  Handle<SkeletonAnimation> ballMan;
  // The hint hand ("swipe").
  Handle<SkeletonAnimation> tuto;
  // Corners of the drawing rectangle.
  Handle<Object> limitTopRight;
  Handle<Object> limitBottomLeft;
  // Its object is shown while drawing, so its looping sound plays then.
  Handle<AudioSource> audioSourceMagicLine;
  AudioClipRef audioClipYay;
  AudioClipRef audioClipKiss;
  AudioClipRef audioClipHeartGenerate;
  AudioClipRef audioClipHeartBurst;
  AudioClipRef audioClipBalloonBurst;
  // Voices of the characters' animations, in the order of their animation lists.
  std::vector<AudioClipRef> audioClipsBallMan;
  std::vector<AudioClipRef> audioClipsBallWoman;
  // Follows the finger; follows the walking man; the kiss; the end of the walk; a popped balloon.
  Handle<ParticleSystem> particleSystemDrawLine;
  Handle<ParticleSystem> particleSystemMove;
  Handle<ParticleSystem> particleSystemExplosion;
  Handle<ParticleSystem> particleSystemWin;
  Handle<ParticleSystem> particleSystemBalloonBurst;
  // Second sound channel; the controller's own source when empty.
  Handle<AudioSource> audioSourceSecond;
  // Templates of the rising hearts and balloons.
  Handle<Heart> modelHeart;
  Handle<Balloon> modelBalloon;
  // Holder of the hearts and balloons; they start from its position.
  Handle<Object> parentDestructible;
  // The hub's phone frame, hidden while this minigame runs (the shared one when empty).
  Handle<Object> phoneCase;
  // Shows the current background shape, one of `shapes`.
  Handle<SpriteRenderer> MainShape;
  std::vector<std::shared_ptr<Sprite>> shapes;

  // The line being drawn or walked, and its renderer.
  Handle<Object> lineObject;
  Handle<LineRenderer> actualLine;
  // The line's colour.
  Color paintColor = Color::white();
  // The line's points, world units.
  std::vector<Vec3> pointsList;
  // While walking: towards the target, the target, a scratch position.
  Vec3 direction;
  Vec3 targetWayPoint;
  Vec3 tmpPosition;
  Handle<AudioSource> audioSourceWoman;
  Handle<AudioSource> audioSourceMan;
  // Where the man faces, degrees.
  float angle = 0;
  // The man walks or the ending plays.
  bool isRunAnimation = false;
  // Hearts or balloons are being released.
  bool isRunSecondAnimation = false;
  bool isDrawing = false;
  // The line reached MAX_POINTS.
  bool isLimit = false;
  // Index of the point the man walks to.
  int currentWayPoint = 0;
  // Index of the shape shown, -1 for none.
  int lastShape = -1;
  // World units a second.
  float speed = 5;
  // The drawing finger, -1 when none.
  int pointID = -1;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Shows a shape other than the last one (the only one when there is one).
  void randomShape();
  // Plays a clip on the second channel; its length in seconds.
  float playSecondSound(const AudioClipRef& clip);

  // Timed sequences, started and stopped by their names.
  // The kiss, the cheer, a new shape; then a new line may start.
  Routine completeAnimation();
  // The hint after 5 idle seconds.
  Routine activeTuto();
  Routine dropHearts();
  Routine dropBalloons();
  Routine randomAnimationMan();
  Routine randomAnimationWoman();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void onTouchBegan(int fingerId, Vec2 point);
  void onTouchMoved(int fingerId, Vec2 point);
  void onTouchEnded(int fingerId, Vec2 point);
  void createLine();
  void endLine();
  void move();
  void destroyLine();
  void manAnimationComplete(const std::string& name);
  void womanAnimationComplete(const std::string& name);
  void showCharacters(bool shown);
  void showDrawingEffects(bool shown);
  // Plays one of three animations on a character with its voice clip, after a short wait.
  Routine randomAnimation(Handle<SkeletonAnimation> who, Handle<AudioSource> voice, std::vector<AudioClipRef> clips,
                          std::vector<std::string> names, float minWait, float maxWait);
  float waitBetweenDrops();
};

}  // namespace vb
