#pragma once
// A colouring book: a line drawing (a page) is shown and the child paints it
// with a finger in the colour of the crayon last picked. Every stroke is a thick
// line drawn just behind the sprite on which it began, so the page's outline
// stays on top of the colour. Three crayons show one group of colours at a
// time; the arrows page through the groups (and slide the crayon tray), the
// page buttons switch the drawing, the eraser clears it. Sparkles follow the
// painting finger. One finger paints at a time. The minigame never completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/render/line_material.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AnimateGameObject;
class Collider;
class LineRenderer;
class ParticleSystem;
class Sprite;

class GameControllerPaint : public MinigameBaseController {
  VB_COMPONENT(GameControllerPaint, MinigameBaseController)
 public:
  // Crayons per colour group.
  static constexpr int COLORS_PER_GROUP = 3;
  // Items of the menuColors carousel (indices 0 to 3).
  static constexpr int NUMBER_OF_ITEMS = 4;
  // World units the carousel moves per arrow press.
  static constexpr float SPACE_BETWEN_ITEMS = 1.7f;
  // Width of a painted line at both ends, world units.
  static constexpr float LINE_WIDTH = 0.65f;

  // Paint colours by colour id (a crayon sprite's name carries its id).
  std::vector<Color> colors;

  // Material of the painted lines.
  LineMaterial lineMaterial;
  // The carousel's four items.
  std::vector<Handle<Object>> menuColors;
  // The three crayons; each has a sprite renderer and a collider tagged "color".
  std::vector<Handle<Object>> crayons;
  // The pages; each has a sprite renderer and a collider.
  std::vector<Handle<Object>> paintCanvas;
  // Scene objects hidden while this minigame runs.
  std::vector<Handle<Object>> hiddeGameObjects;
  // Crayon sprites, three by three: group g uses indices 3g, 3g+1, 3g+2.
  std::vector<std::shared_ptr<Sprite>> colorSprites;
  // The colour arrows' idle motion, paused while painting.
  std::vector<Handle<AnimateGameObject>> arrows;
  // Follows the painting finger.
  Handle<ParticleSystem> magicParticles;
  // Parent of the carousel items, and the points where items re-enter.
  Handle<Object> menuColorsParent;
  Handle<Object> originPointNext;
  Handle<Object> originPointBack;
  // A crayon picked; each crayon of a new group; an arrow press.
  AudioClipRef changeColorSound;
  AudioClipRef audioClipChangeColorEffect;
  AudioClipRef buttonArrowsSound;
  // The hub's phone frame, hidden while painting (the shared one when empty).
  Handle<Object> phoneCase;

  // The stroke being drawn and its object.
  Handle<LineRenderer> actualLine;
  Handle<Object> lineObject;
  // The stroke's points, world units.
  std::vector<Vec3> pointsList;
  // The colour strokes are painted in.
  Color paintColor = Color::white();
  // The collider under the stroke's start.
  Handle<Collider> touchOn;
  // The crayon last tapped.
  Handle<Object> actualColor;
  // Drawing order of the current line in the "Background" layer.
  int layerDraw = 0;
  // A stroke has started on something; stays true after it until a touch finds nothing.
  bool isActive = false;
  // Painting allowed.
  bool isPlayGame = false;
  // Colour-group changes allowed.
  bool canTouch = true;
  // Page shown.
  int nextImageID = 0;
  // Finger that paints, -1 when none.
  int pointID = -1;
  int actualColorID = 0;
  int colorGroupID = 0;
  // 1 forward, -1 back.
  int direction = 1;
  // Carousel state.
  bool isNext = false;
  bool isBack = false;
  bool canMove = true;
  int positionCount = -1;
  int firstPosition = 0;
  int Beforeposition = 0;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // Bound to on-screen buttons.
  void nextImage();
  void previousImage();
  // The eraser: removes the painted lines (only after a stroke began on something).
  void reset();
  void changeNextColor();
  void changePrevColor();
  void moveNext();
  void moveBack();
  void resetGameColors();
  void play();
  void changeColor(int id);
  void playSound(const AudioClipRef& clip);
  // The same for a clip of the asset folder, as scene buttons name it ("sounds/paint/page.wav").
  void playSound(const std::string& clipPath);

  // Loads the crayon sprites of colorGroupID, one crayon after the other.
  Routine loadGroupColors();

  // The colour id carried by a crayon's sprite name; -1 (and an error line) when there is none.
  int colorIdOf(const Object& crayon) const;
  // Number of colour groups (the last one may be short).
  int groupCount() const;

 protected:
  void onCreate() override;

 private:
  void onTouchBegan(int fingerId, Vec2 point);
  void onTouchMoved(int fingerId, Vec2 point);
  void onTouchEnded(int fingerId, Vec2 point);
  void createLine();
  void removeLines();
  // layerDraw from the sprite of the collider hit.
  void takeLayerOf(const Collider& hit);
  void showParticlesAt(Vec2 point);
  void pauseArrows(bool paused);
  // Crayon 0 or 1 at random becomes the colour and stands out.
  void pickRandomCrayon();
  Routine crayonPass(int from, int to, int step);
  int wrapItem(int index) const;
};

}  // namespace vb
