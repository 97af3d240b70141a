/*
 * Runs a cycle of drawing, walking back and ending, driven by touch events, the frame update and
 * timed routines. Touch moves fill pointsList and the line renderer in step; endLine then hands
 * the list to move(), which consumes it from the last point down and starts the ending routines
 * when one point is left. pointID, isRunAnimation and isRunSecondAnimation together hold off a new
 * touch, so each way of ending a line has to release what it took. Init puts these flags back to
 * rest, since Exit may stop a routine before it clears its own.
 */
#include "game/minigames/magicline/game_controller_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/line_material_field.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler.h"
#include "game/minigames/balloons/balloon.h"
#include "game/minigames/chat/heart.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerLines) {
  r.field("lineMaterial", &GameControllerLines::lineMaterial)
      .field("ballWoman", &GameControllerLines::ballWoman)
      .field("ballMan", &GameControllerLines::ballMan)
      .field("tuto", &GameControllerLines::tuto)
      .field("limitTopRight", &GameControllerLines::limitTopRight)
      .field("limitBottomLeft", &GameControllerLines::limitBottomLeft)
      .field("audioSourceMagicLine", &GameControllerLines::audioSourceMagicLine)
      .field("audioClipYay", &GameControllerLines::audioClipYay)
      .field("audioClipKiss", &GameControllerLines::audioClipKiss)
      .field("audioClipHeartGenerate", &GameControllerLines::audioClipHeartGenerate)
      .field("audioClipHeartBurst", &GameControllerLines::audioClipHeartBurst)
      .field("audioClipBalloonBurst", &GameControllerLines::audioClipBalloonBurst)
      .field("audioClipsBallMan", &GameControllerLines::audioClipsBallMan)
      .field("audioClipsBallWoman", &GameControllerLines::audioClipsBallWoman)
      .field("particleSystemDrawLine", &GameControllerLines::particleSystemDrawLine)
      .field("particleSystemMove", &GameControllerLines::particleSystemMove)
      .field("particleSystemExplosion", &GameControllerLines::particleSystemExplosion)
      .field("particleSystemWin", &GameControllerLines::particleSystemWin)
      .field("particleSystemBalloonBurst", &GameControllerLines::particleSystemBalloonBurst)
      .field("audioSourceSecond", &GameControllerLines::audioSourceSecond)
      .field("modelHeart", &GameControllerLines::modelHeart)
      .field("modelBalloon", &GameControllerLines::modelBalloon)
      .field("parentDestructible", &GameControllerLines::parentDestructible)
      .field("phoneCase", &GameControllerLines::phoneCase)
      .field("MainShape", &GameControllerLines::MainShape)
      .field("shapes", &GameControllerLines::shapes)
      .method("randomShape", &GameControllerLines::randomShape)
      .method("completeAnimation", &GameControllerLines::completeAnimation)
      .method("activeTuto", &GameControllerLines::activeTuto)
      .method("dropHearts", &GameControllerLines::dropHearts)
      .method("dropBalloons", &GameControllerLines::dropBalloons)
      .method("randomAnimationMan", &GameControllerLines::randomAnimationMan)
      .method("randomAnimationWoman", &GameControllerLines::randomAnimationWoman);
}

namespace {
const char* kLineTag = "PaintLine";
constexpr const char* kLineColor = "9A58B6FF";
constexpr float kLineWidth = 0.2f;  // world units
constexpr int kLineOrder = 6;
constexpr int kCornerVertices = 10, kCapVertices = 10;
constexpr float kManDepth = -4;
constexpr float kTurnRate = 16;     // of the remaining turn per second
constexpr float kReached = 1e-10f;  // squared world units
constexpr int kHearts = 12, kBalloons = 8;
constexpr float kDropSpread = 1.5f;  // world units either side
constexpr float kTutoWait = 5;       // seconds

// The shortest signed turn from one angle to another, degrees.
float turnBetween(float from, float to) {
  // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
  // is enough. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then -20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
}  // namespace

void GameControllerLines::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerLines::onTouchBegan);
    handler->touchMoved.add(this, &GameControllerLines::onTouchMoved);
    handler->touchEnded.add(this, &GameControllerLines::onTouchEnded);
    handler->SetActive(false);
  }
  paintColor = Tools::hexToColor(kLineColor);
  if (SkeletonAnimation* woman = require(ballWoman, "ballWoman")) {
    // The voice is looked up on the character's own object; when there is none, randomAnimation
    // still animates and only leaves out the sound.
    audioSourceWoman = woman->object().getComponent<AudioSource>();
    woman->onComplete.add(this, &GameControllerLines::womanAnimationComplete);
  }
  if (SkeletonAnimation* man = require(ballMan, "ballMan")) {
    audioSourceMan = man->object().getComponent<AudioSource>();
    man->onComplete.add(this, &GameControllerLines::manAnimationComplete);
  }
  require(limitTopRight, "limitTopRight");
  require(limitBottomLeft, "limitBottomLeft");
  // An empty list does not stop play: randomShape returns early and the background keeps the
  // sprite it has.
  if (shapes.empty()) logError("needs 'shapes' set in the scene");
}

void GameControllerLines::Init() {
  // -1 matches no index, so the first pick may be any shape, even the one shown before the last
  // Exit.
  lastShape = -1;
  randomShape();
  showMinigame();
  // A frame set beforehand wins. One taken from the shared screen is kept in the field, so Exit
  // shows the same frame again.
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  showCharacters(false);
  showDrawingEffects(false);
  if (ParticleSystem* walk = particleSystemMove.get()) walk->object().setActive(false);
  isRunAnimation = false;
  // A drop routine stopped by Exit never reaches its own reset; left true, this flag would refuse
  // all touches in the next run.
  isRunSecondAnimation = false;
  isDrawing = false;
  isLimit = false;
  if (SkeletonAnimation* man = ballMan.get()) man->setAnimation(0, "idle", true);
  if (SkeletonAnimation* hint = tuto.get()) {
    hint->object().setActive(true);
    hint->setAnimation(0, "swipe", true);
  }
  pointID = -1;
}

void GameControllerLines::Exit() {
  hideMinigame();
  if (Object* frame = phoneCase.get()) frame->setActive(true);
  destroyLine();
  showCharacters(false);
  isDrawing = false;
  // Points of an interrupted walk may still be in pointsList; with this flag down onUpdate ignores
  // them.
  isRunAnimation = false;
  showDrawingEffects(false);
  if (Object* holder = parentDestructible.get())
    for (const auto& child : holder->children()) child->destroy();
  // Routines left waiting would otherwise go on after the exit, dropping hearts, changing the
  // shape or bringing back the hint.
  stopAllRoutines();
}

void GameControllerLines::randomShape() {
  const int count = static_cast<int>(shapes.size());
  if (count == 0) return;
  int index = 0;
  // The redraw loop can only end with a second shape to choose. With three shapes and lastShape 1
  // it draws until it gets 0 or 2; a single shape is used again and again.
  if (count > 1) {
    do index = world().random().rangeInt(0, count - 1);
    while (index == lastShape);
  }
  lastShape = index;
  if (SpriteRenderer* shape = MainShape.get()) shape->sprite = shapes[static_cast<std::size_t>(index)];
}

float GameControllerLines::playSecondSound(const AudioClipRef& clip) {
  AudioSource* source = audioSourceSecond.get();
  // Falls back to the controller's own source, the one that also plays the kiss and the cheer.
  if (!source) return playAudioClip(clip);
  source->clip = clip;
  source->play();
  return clip ? clip->length() : 0;
}

void GameControllerLines::showCharacters(bool shown) {
  if (SkeletonAnimation* woman = ballWoman.get()) woman->object().setActive(shown);
  if (SkeletonAnimation* man = ballMan.get()) man->object().setActive(shown);
}

void GameControllerLines::showDrawingEffects(bool shown) {
  if (AudioSource* magic = audioSourceMagicLine.get()) magic->object().setActive(shown);
  if (ParticleSystem* sparkles = particleSystemDrawLine.get()) sparkles->object().setActive(shown);
}

void GameControllerLines::createLine() {
  Object* line = world().createObject("line", &object());
  line->setTag(kLineTag);
  auto* renderer = line->addComponent<LineRenderer>();
  renderer->material = lineMaterial;
  renderer->positions.clear();
  renderer->setWidth(kLineWidth);
  renderer->setColor(paintColor);
  // The points are stored in world units, so the line must not be shifted by the controller object
  // it hangs under.
  renderer->useWorldSpace = true;
  renderer->numCornerVertices = kCornerVertices;
  renderer->numCapVertices = kCapVertices;
  renderer->sortingLayer = "Default";
  renderer->sortingOrder = kLineOrder;
  lineObject = Handle<Object>(line);
  actualLine = Handle<LineRenderer>(renderer);
  // Renderer and list start empty together and receive the same points, so an index means the same
  // point in both.
  pointsList.clear();
}

// pointsList is left alone here, because move() still reads it after removing the line; callers
// that drop a drawing clear it themselves.
void GameControllerLines::destroyLine() {
  if (Object* line = lineObject.get()) line->destroy();
  lineObject.reset();
  actualLine.reset();
}

void GameControllerLines::onTouchBegan(int fingerId, Vec2 point) {
  // A second finger is refused while one draws, and so is any touch until both the ending and the
  // drops are over.
  if (isRunAnimation || isRunSecondAnimation || pointID != -1) return;
  Object* topRight = limitTopRight.get();
  Object* bottomLeft = limitBottomLeft.get();
  if (!topRight || !bottomLeft) return;
  const Vec3 hi = topRight->transform().position(), lo = bottomLeft->transform().position();
  // The comparison is strict, so a touch exactly on the border starts nothing.
  if (!(point.x > lo.x && point.x < hi.x && point.y > lo.y && point.y < hi.y)) return;
  createLine();
  for (SkeletonAnimation* who : {ballWoman.get(), ballMan.get()}) {
    if (!who) continue;
    Transform& t = who->transform();
    // Only x and y follow the finger; z is kept so that the drawing depth set for the character
    // stays.
    t.setPosition(Vec3{point.x, point.y, t.position().z});
  }
  showCharacters(true);
  isDrawing = true;
  if (ParticleSystem* sparkles = particleSystemDrawLine.get()) {
    Transform& t = sparkles->transform();
    t.setPosition(Vec3{point.x, point.y, t.position().z});
  }
  showDrawingEffects(true);
  isLimit = false;
  // A hint still counting down from an earlier line would otherwise pop up over the drawing.
  stopRoutine("activeTuto");
  if (SkeletonAnimation* hint = tuto.get()) hint->object().setActive(false);
  // The touch point itself is not stored: point 0 of the line comes from the first move report.
  pointID = fingerId;
}

void GameControllerLines::onTouchMoved(int fingerId, Vec2 point) {
  if (!isDrawing || isLimit || fingerId != pointID) return;
  // The corners are read without a check because isDrawing is set only after onTouchBegan has
  // found both.
  const Vec3 hi = limitTopRight->transform().position(), lo = limitBottomLeft->transform().position();
  // A finger that leaves the rectangle does not end the line; the line and the man slide along the
  // border instead.
  const Vec3 p{std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y), 0};
  pointsList.push_back(p);
  if (LineRenderer* line = actualLine.get()) line->positions.push_back(p);
  if (SkeletonAnimation* man = ballMan.get()) {
    Transform& t = man->transform();
    t.setPosition(Vec3{p.x, p.y, t.position().z});
  }
  if (ParticleSystem* sparkles = particleSystemDrawLine.get()) {
    Transform& t = sparkles->transform();
    t.setPosition(Vec3{p.x, p.y, t.position().z});
  }
  // The 500th point starts the walk with the finger still down. From then on isLimit makes the
  // later moves and the lift of that finger do nothing.
  if (static_cast<int>(pointsList.size()) >= MAX_POINTS) {
    isLimit = true;
    endLine();
  }
}

void GameControllerLines::onTouchEnded(int fingerId, Vec2) {
  if (!isDrawing || isLimit || fingerId != pointID) return;
  // Five points are walked, four are thrown away. pointID stays taken during the walk and is
  // released by completeAnimation.
  if (static_cast<int>(pointsList.size()) > MIN_POINTS) {
    endLine();
    restartRoutine(activeTuto(), "activeTuto");
    return;
  }
  destroyLine();
  pointsList.clear();
  showCharacters(false);
  isDrawing = false;
  isRunAnimation = false;
  showDrawingEffects(false);
  // Nothing plays for a discarded line, so the finger is released here and the next touch can draw
  // at once.
  pointID = -1;
}

void GameControllerLines::endLine() {
  // Both callers guarantee at least five points, which move() relies on to pass index 1 and reach
  // the ending.
  isRunAnimation = true;
  startRoutine(randomAnimationMan(), "randomAnimationMan");
  startRoutine(randomAnimationWoman(), "randomAnimationWoman");
  isDrawing = false;
  showDrawingEffects(false);
  if (ParticleSystem* walk = particleSystemMove.get()) walk->object().setActive(true);
  currentWayPoint = static_cast<int>(pointsList.size()) - 1;
  targetWayPoint = pointsList.empty() ? Vec3{} : pointsList.back();
}

// The walk halts when a single point is left, so the man stops at point 1 and never heads for
// point 0.
void GameControllerLines::onUpdate() {
  // The walk reads the point list only: the line itself is gone once the man arrives.
  if (isRunAnimation && pointsList.size() > 1) move();
}

void GameControllerLines::move() {
  SkeletonAnimation* manAnimation = ballMan.get();
  if (!manAnimation) return;
  Transform& man = manAnimation->transform();
  const float dt = world().time().deltaTime;
  const Vec3 at = man.position();
  direction = targetWayPoint - at;
  angle = std::atan2(direction.y, direction.x) * kRadToDeg;
  const float current = man.eulerAngles().z;
  // The man turns by a share of the remaining angle each frame: at 60 frames a second 16/60, about
  // 27 percent. The cap of 1 keeps a frame longer than 1/16 s from turning him too far.
  man.setEulerAngles(Vec3{0, 0, current + turnBetween(current, angle) * std::min(1.0f, dt * kTurnRate)});

  const Vec2 to = targetWayPoint.xy() - at.xy();
  const float distance = to.length(), step = speed * dt;
  // A step that would reach or pass the point lands exactly on it. At speed 5 and 60 frames a
  // second a step is about 0.083 units; what is left over is not carried on, so at most one point
  // is consumed per frame.
  const Vec2 next = distance <= step || distance == 0 ? targetWayPoint.xy() : at.xy() + to * (step / distance);
  man.setPosition(Vec3{next.x, next.y, kManDepth});
  const Vec2 left = targetWayPoint.xy() - next;
  if (left.x * left.x + left.y * left.y >= kReached) return;

  const int reached = currentWayPoint;
  // Targets are taken from the back, so erasing one leaves the lower indices valid.
  if (reached >= 0 && reached < static_cast<int>(pointsList.size())) pointsList.erase(pointsList.begin() + reached);
  if (LineRenderer* line = actualLine.get()) {
    // Copying the shortened list into the renderer is what makes the line vanish behind the man.
    line->positions = pointsList;
    line->sortingOrder = kLineOrder;
  }
  --currentWayPoint;
  // With five points the targets are 4, 3, 2 and 1. The last touch move left the man on point 4,
  // so that one is consumed in the first frame; after point 1 only point 0 remains and the ending
  // starts, once per line.
  if (reached == 1) {
    destroyLine();
    if (ParticleSystem* walk = particleSystemMove.get()) walk->object().setActive(false);
    if (ParticleSystem* win = particleSystemWin.get()) win->play();
    if (ParticleSystem* kiss = particleSystemExplosion.get()) {
      Transform& t = kiss->transform();
      const Vec3 woman = ballWoman ? ballWoman->transform().position() : t.position();
      t.setPosition(Vec3{woman.x, woman.y, t.position().z});
      kiss->play();
    }
    startRoutine(completeAnimation(), "completeAnimation");
    // Of the four values 0 to 3, 1 brings balloons, 0 brings hearts, and 2 and 3 bring nothing.
    const int r = world().random().rangeInt(0, 3);
    if (r == 1) {
      // Set before the routine starts, so touches are held off through its first wait too.
      isRunSecondAnimation = true;
      startRoutine(dropBalloons(), "dropBalloons");
    } else if (r == 0) {
      isRunSecondAnimation = true;
      startRoutine(dropHearts(), "dropHearts");
    }
  }
  if (currentWayPoint >= 0 && currentWayPoint < static_cast<int>(pointsList.size()))
    targetWayPoint = pointsList[static_cast<std::size_t>(currentWayPoint)];
}

void GameControllerLines::manAnimationComplete(const std::string& name) {
  // Without this test each finished idle of the man would cut off the animation the woman is
  // playing. The callbacks work crosswise: one character's finished animation sends the other to
  // idle.
  if (name == "idle") return;
  if (SkeletonAnimation* woman = ballWoman.get()) woman->setAnimation(0, "idle", true);
}

void GameControllerLines::womanAnimationComplete(const std::string& name) {
  if (name == "idle") return;
  if (SkeletonAnimation* man = ballMan.get()) man->setAnimation(0, "idle", true);
}

// The kiss and the cheer share one source, so the second between them lets the kiss be heard. The
// characters vanish with the cheer, and the line lock is lifted two seconds after arrival.
Routine GameControllerLines::completeAnimation() {
  playAudioClip(audioClipKiss);
  co_await wait(1);
  playAudioClip(audioClipYay);
  showCharacters(false);
  randomShape();
  co_await wait(1);
  isRunAnimation = false;
  pointID = -1;
}

Routine GameControllerLines::activeTuto() {
  co_await wait(kTutoWait);
  if (SkeletonAnimation* hint = tuto.get()) {
    hint->object().setActive(true);
    hint->setAnimation(0, "swipe", true);
  }
}

Routine GameControllerLines::randomAnimation(Handle<SkeletonAnimation> who, Handle<AudioSource> voice,
                                             std::vector<AudioClipRef> clips, std::vector<std::string> names,
                                             float minWait, float maxWait) {
  // One index picks both the animation and its clip, so the two lists must keep the same order.
  // With three names and two clips, index 2 animates without a sound.
  const int id = world().random().rangeInt(0, static_cast<int>(names.size()) - 1);
  // The lists are taken by value, so the coroutine holds its own copies across this wait.
  co_await wait(world().random().range(minWait, maxWait));
  if (SkeletonAnimation* character = who.get()) character->setAnimation(0, names[static_cast<std::size_t>(id)], true);
  AudioSource* source = voice.get();
  if (source && id < static_cast<int>(clips.size())) {
    source->clip = clips[static_cast<std::size_t>(id)];
    source->play();
  }
}

namespace {
// Reordering or adding names here changes which voice clip goes with which animation.
std::vector<std::string> manAnimations() { return {"happy", "motivated", "awesomed"}; }
std::vector<std::string> womanAnimations() { return {"happy", "sleep", "awesomed"}; }
}  // namespace

Routine GameControllerLines::randomAnimationMan() {
  co_await randomAnimation(ballMan, audioSourceMan, audioClipsBallMan, manAnimations(), 0.3f, 0.7f);
}

Routine GameControllerLines::randomAnimationWoman() {
  co_await randomAnimation(ballWoman, audioSourceWoman, audioClipsBallWoman, womanAnimations(), 0.1f, 0.7f);
}

// Gives 0.05, 0.10 or 0.15 seconds, so twelve hearts take between 0.6 and 1.8 seconds to appear.
float GameControllerLines::waitBetweenDrops() { return 0.05f * static_cast<float>(world().random().rangeInt(1, 3)); }

Routine GameControllerLines::dropHearts() {
  Heart* model = modelHeart.get();
  Object* holder = parentDestructible.get();
  // The count is tested once for the whole batch: with 47 hearts alive all twelve are still
  // released.
  if (Heart::quantity < MAX_HEARTS && model && holder) {
    for (int i = 0; i < kHearts; ++i) {
      co_await wait(waitBetweenDrops());
      Object* copy = instantiate(model->object(), holder->transform().position(), 0, holder);
      auto* heart = copy ? copy->getComponent<Heart>() : nullptr;
      if (!heart) continue;
      heart->setLimitY(RISE_LIMIT);
      heart->setOnBurst([this](Vec2) { playSecondSound(audioClipHeartBurst); });
      Transform& t = copy->transform();
      // The random factor multiplies the template's own scale, so resizing the template resizes
      // all hearts in proportion.
      t.setLocalScale(t.localScale() * world().random().range(0.5f, 1.4f));
      t.translate(Vec3{world().random().range(-kDropSpread, kDropSpread), 0, 0});
      // Activated last, once limit, burst handler, size and place are set.
      copy->setActive(true);
      playSecondSound(audioClipHeartGenerate);
    }
  }
  co_await wait(1);
  // Reached even when no heart was released; otherwise the flag set by move() would block the next
  // line.
  isRunSecondAnimation = false;
}

Routine GameControllerLines::dropBalloons() {
  Balloon* model = modelBalloon.get();
  Object* holder = parentDestructible.get();
  // This limit is inclusive, unlike the one for hearts: 23 balloons alive still allow eight more.
  if (Balloon::quantity <= MAX_BALLOONS && model && holder) {
    for (int i = 0; i < kBalloons; ++i) {
      co_await wait(waitBetweenDrops());
      Object* copy = instantiate(model->object(), holder->transform().position(), 0, holder);
      auto* balloon = copy ? copy->getComponent<Balloon>() : nullptr;
      if (!balloon) continue;
      balloon->setLimitY(RISE_LIMIT);
      balloon->setOnBurst([this](int, Vec2 at) {
        playSecondSound(audioClipBalloonBurst);
        if (ParticleSystem* pop = particleSystemBalloonBurst.get()) {
          Transform& t = pop->transform();
          // One particle system serves all balloons, so it is moved to the burst point before it
          // plays.
          t.setPosition(Vec3{at.x, at.y, t.position().z});
          pop->play();
        }
      });
      copy->transform().translate(Vec3{world().random().range(-kDropSpread, kDropSpread), 0, 0});
      copy->setActive(true);
    }
  }
  co_await wait(1);
  isRunSecondAnimation = false;
}

}  // namespace vb
