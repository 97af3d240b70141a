/*
 * Turns the strokes of one finger into line objects over a page, and runs the crayons, the pages
 * and a sliding tray. onTouchBegan creates the line, onTouchMoved adds points, and onTouchEnded
 * drops a one-point line or takes the colour of the crayon where the touch began. pointID holds
 * the painting finger, or -1, and isActive says that a touch has landed on something. Two flags
 * refuse button presses during an animation: canTouch for the crayon groups, canMove for the tray.
 */
#include "game/minigames/paint/game_controller_paint.h"

#include <array>
#include <string>

#include "engine/audio/audio_clip_field.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_material_field.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/helpers/animate_game_object.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/shell/game_ui.h"

namespace vb {

// playSound has two overloads, so the cast picks the one that takes a path; a bare member pointer
// would be ambiguous.
VB_REFLECT(GameControllerPaint) {
  r.field("lineMaterial", &GameControllerPaint::lineMaterial)
      .field("menuColors", &GameControllerPaint::menuColors)
      .field("crayons", &GameControllerPaint::crayons)
      .field("paintCanvas", &GameControllerPaint::paintCanvas)
      .field("hiddeGameObjects", &GameControllerPaint::hiddeGameObjects)
      .field("colorSprites", &GameControllerPaint::colorSprites)
      .field("arrows", &GameControllerPaint::arrows)
      .field("magicParticles", &GameControllerPaint::magicParticles)
      .field("menuColorsParent", &GameControllerPaint::menuColorsParent)
      .field("originPointNext", &GameControllerPaint::originPointNext)
      .field("originPointBack", &GameControllerPaint::originPointBack)
      .field("changeColorSound", &GameControllerPaint::changeColorSound)
      .field("audioClipChangeColorEffect", &GameControllerPaint::audioClipChangeColorEffect)
      .field("buttonArrowsSound", &GameControllerPaint::buttonArrowsSound)
      .field("phoneCase", &GameControllerPaint::phoneCase)
      .method("nextImage", &GameControllerPaint::nextImage)
      .method("previousImage", &GameControllerPaint::previousImage)
      .method("reset", &GameControllerPaint::reset)
      .method("changeNextColor", &GameControllerPaint::changeNextColor)
      .method("changePrevColor", &GameControllerPaint::changePrevColor)
      .method("moveNext", &GameControllerPaint::moveNext)
      .method("moveBack", &GameControllerPaint::moveBack)
      .method("resetGameColors", &GameControllerPaint::resetGameColors)
      .method("play", &GameControllerPaint::play)
      .method("changeColor", &GameControllerPaint::changeColor)
      .method("playSound",
              static_cast<void (GameControllerPaint::*)(const std::string&)>(&GameControllerPaint::playSound))
      .method("loadGroupColors", &GameControllerPaint::loadGroupColors);
}

namespace {
const char* kColorTag = "color";
const char* kButtonTag = "button";
const char* kLineTag = "PaintLine";
// The place in this list is the colour id that colorIdOf reads from a crayon's sprite name, so the
// 13 entries are ids 0 to 12. Reordering them changes what each crayon paints.
constexpr std::array<const char*, 13> kColors = {"FFCF08FF", "3499DBFF", "F3321CFF", "FF608AFF", "20B961FF",
                                                 "925630FF", "9A58B6FF", "5F26CBFF", "363636FF", "FB8330FF",
                                                 "2CCBBAFF", "B33771FF", "4CD0F9FF"};
constexpr Vec3 kPicked{1.2f, 1.3f, 1.2f};  // a crayon made current at random
constexpr Vec3 kTapped{1.2f, 1.2f, 1};     // a crayon the child picked
constexpr Vec3 kPulse{1.2f, 1.2f, 1.2f};   // a crayon taking a new sprite
constexpr float kPickTime = 0.1f;          // seconds
constexpr float kPulseLeg = 0.05f;         // seconds, each way
constexpr float kSlideTime = 0.1f;         // seconds of one carousel step
constexpr int kCornerVertices = 10, kCapVertices = 10;

// A null hit counts as untagged, so callers can pass an empty result straight in.
bool hitTagged(const Collider* hit, const char* tag) { return hit && hit->object().compareTag(tag); }
}  // namespace

void GameControllerPaint::onCreate() {
  colors.clear();
  for (const char* hex : kColors) colors.push_back(Tools::hexToColor(hex));
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerPaint::onTouchBegan);
    handler->touchMoved.add(this, &GameControllerPaint::onTouchMoved);
    handler->touchEnded.add(this, &GameControllerPaint::onTouchEnded);
    handler->SetActive(false);
  }
  // -1 means the tray has not moved yet: the first moveBack steps to item 0, and the first
  // moveNext to -2, which wrapItem turns into the last item.
  positionCount = -1;
  isActive = false;
  if (paintCanvas.empty()) logError("needs 'paintCanvas' (the pages) set in the scene");
  if (crayons.size() < 2) logError("needs at least two 'crayons' set in the scene");
  if (static_cast<int>(menuColors.size()) != NUMBER_OF_ITEMS)
    logError("needs " + std::to_string(NUMBER_OF_ITEMS) + " 'menuColors', not " + std::to_string(menuColors.size()));
}

void GameControllerPaint::Init() {
  showMinigame();
  // A frame set in the scene wins; otherwise the shared screen's is taken and kept, so Exit shows
  // the same one again.
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  canTouch = true;
  isPlayGame = true;
  canMove = true;
  colorGroupID = 0;

  // Drawn before play, which shows the page that nextImageID names. With no pages the draw is
  // skipped, as its range would run from 0 to -1.
  if (!paintCanvas.empty()) nextImageID = world().random().rangeInt(0, static_cast<int>(paintCanvas.size()) - 1);
  play();
  removeLines();

  pickRandomCrayon();

  for (const auto& o : hiddeGameObjects)
    if (Object* hidden = o.get()) hidden->setActive(false);
  if (ParticleSystem* sparkles = magicParticles.get()) sparkles->object().setActive(false);
  pointID = -1;
}

void GameControllerPaint::Exit() {
  if (Object* frame = phoneCase.get()) frame->setActive(true);
  hideMinigame();
  for (const auto& o : hiddeGameObjects)
    if (Object* hidden = o.get()) hidden->setActive(true);
  removeLines();
  if (ParticleSystem* sparkles = magicParticles.get()) sparkles->object().setActive(false);
}

void GameControllerPaint::play() {
  isPlayGame = true;
  // Every page goes off first, so the old one can't stay under the new; an index out of range
  // leaves no page showing.
  for (const auto& page : paintCanvas)
    if (Object* p = page.get()) p->setActive(false);
  if (nextImageID >= 0 && nextImageID < static_cast<int>(paintCanvas.size()))
    if (Object* p = paintCanvas[static_cast<std::size_t>(nextImageID)].get()) p->setActive(true);
}

// Lines live under the controller's object, shown or hidden.
void GameControllerPaint::removeLines() {
  for (const auto& child : object().children())
    if (child->compareTag(kLineTag)) child->destroy();
  // A finger may still be down when the lines go. With actualLine empty, onTouchMoved adds nothing
  // to a line until createLine makes the next one.
  actualLine.reset();
  lineObject.reset();
}

void GameControllerPaint::changeColor(int id) {
  // An id out of range keeps the old paintColor, but the crayons go back to scale 1 either way.
  if (id >= 0 && id < static_cast<int>(colors.size())) paintColor = colors[static_cast<std::size_t>(id)];
  resetGameColors();
}

void GameControllerPaint::resetGameColors() {
  for (const auto& c : crayons)
    if (Object* crayon = c.get()) crayon->transform().setLocalScale(Vec3{1, 1, 1});
}

int GameControllerPaint::colorIdOf(const Object& crayon) const {
  auto* sprite = crayon.getComponent<SpriteRenderer>();
  std::string name = sprite && sprite->sprite ? sprite->sprite->name : std::string();
  std::string digits;
  for (char c : name)
    if (c >= '0' && c <= '9') digits += c;
  // All digits in the name are joined into one number: "crayon_12" gives 12, while "crayon2_1"
  // would give 21. The length is tested before stoi runs, so a long row of digits can't overflow
  // it. With 13 colours, 12 passes and 13 is refused.
  if (digits.empty() || digits.size() > 3 || std::stoi(digits) >= static_cast<int>(colors.size())) {
    logError("crayon '" + crayon.name() + "' shows sprite '" + name + "', whose name carries no colour id from 0 to " +
             std::to_string(colors.size() - 1));
    return -1;
  }
  return std::stoi(digits);
}

void GameControllerPaint::pickRandomCrayon() {
  // Only the first two crayons can be drawn, or the only one if there is just one.
  const int count = static_cast<int>(std::min<std::size_t>(crayons.size(), 2));
  if (count == 0) return;
  Object* crayon = crayons[static_cast<std::size_t>(world().random().rangeInt(0, count - 1))].get();
  if (!crayon) return;
  const int id = colorIdOf(*crayon);
  if (id < 0) return;
  actualColorID = id;
  // changeColor sets every crayon back to scale 1, so it comes before the tween that enlarges the
  // picked one.
  changeColor(actualColorID);
  Tween::scaleTo(crayon->transform(), kPicked, kPickTime);
}

void GameControllerPaint::takeLayerOf(const Collider& hit) {
  auto* sprite = hit.object().getComponent<SpriteRenderer>();
  // The stroke gets the order just below the touched sprite: 5 gives 4, and an object without a
  // sprite gives -1. Within one sorting layer this keeps the sprite's own drawing visible over the
  // paint.
  layerDraw = (sprite ? sprite->sortingOrder : 0) - 1;
}

void GameControllerPaint::showParticlesAt(Vec2 point) {
  ParticleSystem* sparkles = magicParticles.get();
  if (!sparkles) return;
  Transform& t = sparkles->transform();
  t.setPosition(Vec3{point.x, point.y, t.position().z});
  sparkles->object().setActive(true);
}

void GameControllerPaint::pauseArrows(bool paused) {
  for (const auto& a : arrows)
    if (AnimateGameObject* arrow = a.get()) paused ? arrow->Pause() : arrow->Play();
}

void GameControllerPaint::createLine() {
  // The parent and the tag are how removeLines finds the strokes again; a line without either
  // would survive a page change.
  Object* line = world().createObject("line", &object());
  line->setTag(kLineTag);
  auto* renderer = line->addComponent<LineRenderer>();
  renderer->material = lineMaterial;
  renderer->positions.clear();
  renderer->setWidth(LINE_WIDTH);
  // The colour is set per line, so picking another crayon later leaves finished strokes as they
  // are.
  renderer->setColor(paintColor);
  renderer->useWorldSpace = true;
  renderer->numCornerVertices = kCornerVertices;
  renderer->numCapVertices = kCapVertices;
  renderer->sortingLayer = "Background";
  renderer->sortingOrder = layerDraw;
  lineObject = Handle<Object>(line);
  actualLine = Handle<LineRenderer>(renderer);
  // onTouchEnded judges the stroke by the size of this list, so it must start empty with each
  // line.
  pointsList.clear();
}

void GameControllerPaint::onTouchBegan(int fingerId, Vec2 point) {
  // While one finger holds pointID, a second one is ignored.
  if (!isPlayGame || pointID != -1) return;
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = Handle<Collider>(hit);
  if (!hit) {
    isActive = false;
    return;
  }
  takeLayerOf(*hit);
  isActive = true;
  pointID = fingerId;
  // Touching a crayon or a button brings no sparkles and leaves the arrows moving. No point is
  // stored yet in either case; the first one comes with the first move.
  if (!hitTagged(hit, kColorTag) && !hitTagged(hit, kButtonTag)) {
    showParticlesAt(point);
    pauseArrows(true);
  }
  createLine();
}

void GameControllerPaint::onTouchMoved(int fingerId, Vec2 point) {
  if (!isPlayGame) return;
  if (!isActive) {
    if (pointID != -1) return;
    Collider* hit = Physics2D::overlapPoint(point);
    touchOn = Handle<Collider>(hit);
    if (!hit || hitTagged(hit, kColorTag) || hitTagged(hit, kButtonTag)) {
      isActive = false;
      return;
    }
    // A finger sliding onto a page from outside starts painting where it arrives.
    takeLayerOf(*hit);
    isActive = true;
    pointID = fingerId;
    showParticlesAt(point);
    createLine();
  }
  // A finger that has just slid in also gets here, so the place where it arrived becomes the first
  // point of its line. Moves of other fingers end here.
  if (fingerId != pointID) return;
  if (ParticleSystem* sparkles = magicParticles.get()) {
    Transform& t = sparkles->transform();
    t.setPosition(Vec3{point.x, point.y, t.position().z});
  }
  pointsList.push_back(Vec3{point.x, point.y, 0});
  if (LineRenderer* line = actualLine.get()) line->positions.push_back(pointsList.back());
}

void GameControllerPaint::onTouchEnded(int fingerId, Vec2) {
  if (!isActive || !isPlayGame || fingerId != pointID) return;
  // One point makes no segment, so such a line is removed.
  if (pointsList.size() == 1)
    if (Object* line = lineObject.get()) line->destroy();
  // This is the collider where the touch began or slid in, not where it ended: a finger put down
  // on a crayon and lifted elsewhere still picks that crayon.
  Collider* start = touchOn.get();
  if (hitTagged(start, kColorTag)) {
    Object& crayon = start->object();
    playAudioClip(changeColorSound);
    actualColor = Handle<Object>(&crayon);
    const int id = colorIdOf(crayon);
    Tween::scaleTo(crayon.transform(), kTapped, kPickTime);
    // When the sprite name gives no id, the current colour stays.
    if (id >= 0) {
      changeColor(id);
      actualColorID = id;
    }
  }
  if (ParticleSystem* sparkles = magicParticles.get()) sparkles->object().setActive(false);
  pauseArrows(false);
  // Frees the place for the next finger. isActive stays set, which lets reset clear strokes after
  // the finger has lifted.
  pointID = -1;
}

void GameControllerPaint::reset() {
  // Until a touch has hit something there is no stroke to clear.
  if (!isActive) return;
  removeLines();
  isActive = false;
  // A finger still down loses its hold here; its next move over a page starts a new line.
  pointID = -1;
}

void GameControllerPaint::nextImage() {
  if (paintCanvas.empty()) return;
  // With 4 pages, page 3 is followed by page 0.
  nextImageID = nextImageID + 1 >= static_cast<int>(paintCanvas.size()) ? 0 : nextImageID + 1;
  play();
  removeLines();
}

void GameControllerPaint::previousImage() {
  if (paintCanvas.empty()) return;
  // With 4 pages, page 0 goes back to page 3.
  nextImageID = nextImageID - 1 < 0 ? static_cast<int>(paintCanvas.size()) - 1 : nextImageID - 1;
  play();
  removeLines();
}

int GameControllerPaint::groupCount() const {
  // Rounds up so that a partly filled last group counts: if groups held 5, 13 sprites would give
  // (13 + 4) / 5 = 3. No sprites give 0.
  return (static_cast<int>(colorSprites.size()) + COLORS_PER_GROUP - 1) / COLORS_PER_GROUP;
}

// Forward wraps to the first group after the last one that has a sprite.
void GameControllerPaint::changeNextColor() {
  if (!canTouch) return;
  direction = 1;
  stopAllRoutines();
  // Set before the routine starts, because crayonPass works out its sprites from it. With 3
  // groups, group 2 is followed by group 0.
  colorGroupID = colorGroupID + 1 >= groupCount() ? 0 : colorGroupID + 1;
  startRoutine(loadGroupColors(), "loadGroupColors");
}

// Back from the first group wraps to the last one; a refused press changes nothing.
void GameControllerPaint::changePrevColor() {
  if (!canTouch) return;
  direction = -1;
  stopAllRoutines();
  // Without sprites groupCount is 0, and max keeps the index from becoming -1.
  colorGroupID = colorGroupID - 1 < 0 ? std::max(0, groupCount() - 1) : colorGroupID - 1;
  startRoutine(loadGroupColors(), "loadGroupColors");
}

Routine GameControllerPaint::loadGroupColors() {
  // Refuses group changes until the whole pass is done. Code that stops this routine midway must
  // set canTouch again itself, as Init does.
  canTouch = false;
  const int last = static_cast<int>(crayons.size()) - 1;
  // The crayons change in the direction of the press: first to last for next, last to first for
  // previous.
  if (direction == 1) co_await crayonPass(0, last, 1);
  if (direction == -1) co_await crayonPass(last, 0, -1);
  canTouch = true;
}

Routine GameControllerPaint::crayonPass(int from, int to, int step) {
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    // If groups held 5, crayon 1 in group 2 would take sprite 1 + 5 * 2 = 11.
    const int k = i + COLORS_PER_GROUP * colorGroupID;
    // In a partly filled last group the crayons past its end keep their old sprite and cost no
    // waiting time.
    if (k < 0 || k >= static_cast<int>(colorSprites.size())) continue;
    Object* crayon = crayons[static_cast<std::size_t>(i)].get();
    if (!crayon) continue;
    if (auto* sprite = crayon->getComponent<SpriteRenderer>())
      sprite->sprite = colorSprites[static_cast<std::size_t>(k)];
    // The crayon may be gone when the first half of the pulse ends, so the callback holds a handle
    // and checks it.
    Handle<Object> held(crayon);
    Tween::scaleTo(crayon->transform(), kPulse, kPulseLeg).onComplete([held] {
      if (Object* c = held.get()) Tween::scaleTo(c->transform(), Vec3{1, 1, 1}, kPulseLeg);
    });
    const float length = playAudioClip(audioClipChangeColorEffect);
    // Waiting for the clip's length makes the crayons change one after another, each with its own
    // sound.
    co_await wait(length);
    // The first two crayons may now show other colours, so the current colour is drawn afresh
    // after each change.
    pickRandomCrayon();
  }
}

// Not a modulo: anything below 0 becomes the last item and anything above the last becomes 0,
// which suits single steps.
int GameControllerPaint::wrapItem(int index) const {
  if (index < 0) return NUMBER_OF_ITEMS - 1;
  if (index > NUMBER_OF_ITEMS - 1) return 0;
  return index;
}

// A refused press (while the tray slides) leaves the tray's state alone.
void GameControllerPaint::moveNext() {
  if (!canMove) return;
  // The exact size keeps every index from wrapItem inside menuColors.
  if (static_cast<int>(menuColors.size()) != NUMBER_OF_ITEMS || !menuColorsParent) return;
  isNext = true;
  playAudioClip(buttonArrowsSound);
  int p = positionCount;
  // After a moveBack the index stays: the item which that move brought round to the next end is
  // the one that must now return to the back end.
  if (!isBack) {
    p = wrapItem(p - 1);
    positionCount = p;
  }
  p = wrapItem(p);
  firstPosition = wrapItem(p + 1);
  if (Object* item = menuColors[static_cast<std::size_t>(p)].get()) item->setActive(false);
  canMove = false;
  Handle<GameControllerPaint> self(this);
  // The callback reads firstPosition and positionCount when the slide ends, so canMove stays false
  // until then to keep another press from changing them. The handle covers a controller destroyed
  // during the slide.
  Tween::moveBy(menuColorsParent->transform(), Vec3{SPACE_BETWEN_ITEMS, 0, 0}, kSlideTime).onComplete([self] {
    GameControllerPaint* c = self.get();
    if (!c) return;
    c->canMove = true;
    if (Object* item = c->menuColors[static_cast<std::size_t>(c->firstPosition)].get()) item->setActive(true);
    Object* out = c->menuColors[static_cast<std::size_t>(c->positionCount)].get();
    if (out && c->originPointBack) {
      Vec3 at = out->transform().position();
      out->transform().setPosition(Vec3{c->originPointBack->transform().position().x, at.y, at.z});
    }
  });
  isBack = false;
}

void GameControllerPaint::moveBack() {
  if (!canMove) return;
  if (static_cast<int>(menuColors.size()) != NUMBER_OF_ITEMS || !menuColorsParent) return;
  isBack = true;
  playAudioClip(buttonArrowsSound);
  int p = positionCount;
  // After a moveNext the index stays, for the same reason as there.
  if (!isNext) {
    p = wrapItem(p + 1);
    positionCount = p;
  }
  p = wrapItem(p);
  // Away from the wrap, a second moveBack from 2 steps to 3: item 4 is hidden now, and after the
  // slide item 2 is shown and item 3 goes to the next end. A moveNext after that keeps 3, hides it
  // and shows 4, undoing the step.
  Beforeposition = wrapItem(p + 1);
  firstPosition = wrapItem(p - 1);
  if (Object* item = menuColors[static_cast<std::size_t>(Beforeposition)].get()) item->setActive(false);
  canMove = false;
  Handle<GameControllerPaint> self(this);
  Tween::moveBy(menuColorsParent->transform(), Vec3{-SPACE_BETWEN_ITEMS, 0, 0}, kSlideTime).onComplete([self] {
    GameControllerPaint* c = self.get();
    if (!c) return;
    c->canMove = true;
    if (Object* item = c->menuColors[static_cast<std::size_t>(c->firstPosition)].get()) item->setActive(true);
    Object* in = c->menuColors[static_cast<std::size_t>(c->positionCount)].get();
    if (in && c->originPointNext) {
      Vec3 at = in->transform().position();
      in->transform().setPosition(Vec3{c->originPointNext->transform().position().x, at.y, at.z});
      in->setActive(true);
    }
  });
  isNext = false;
}

void GameControllerPaint::playSound(const AudioClipRef& clip) { playAudioClip(clip); }

void GameControllerPaint::playSound(const std::string& clipPath) {
  std::string error;
  AudioClipRef clip = loadAudioClip(clipPath, &error);
  // A clip that can't be loaded costs a warning and no sound.
  if (!clip) {
    logWarning("playSound: " + error);
    return;
  }
  playAudioClip(clip);
}

}  // namespace vb
