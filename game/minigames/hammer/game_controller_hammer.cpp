/*
 * Lets the player drive nails into a board with a hammer and brings up a fresh board when they are
 * all in. A touch becomes a stroke on a nail or on bare wood, played as a chain of tweens in which
 * each step starts when the last completes; isTouched bars further touches until the chain ends.
 * Driven nails are counted against nailsNumber, and the last one starts restartGame. Two boards
 * take turns, with matchId naming the one in play: Restart fills the waiting board, slides both up
 * and parks the old one below again.
 */
#include "game/minigames/hammer/game_controller_hammer.h"

#include <cctype>
#include <string>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/vibrator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(GameControllerHammer) {
  r.field("hammer", &GameControllerHammer::hammer)
      .field("background", &GameControllerHammer::background)
      .field("nailsParent", &GameControllerHammer::nailsParent)
      .field("nail", &GameControllerHammer::nail)
      .field("limitBottomLeft", &GameControllerHammer::limitBottomLeft)
      .field("limitTopRight", &GameControllerHammer::limitTopRight)
      .field("audio", &GameControllerHammer::audio)
      .field("audioClipNailHit", &GameControllerHammer::audioClipNailHit)
      .field("audioClipWoodHit", &GameControllerHammer::audioClipWoodHit)
      .field("effect", &GameControllerHammer::effect)
      .field("celebrate", &GameControllerHammer::celebrate)
      .field("smoke", &GameControllerHammer::smoke)
      .field("fire", &GameControllerHammer::fire)
      .method("startGame", &GameControllerHammer::startGame)
      .method("activeTouch", &GameControllerHammer::activeTouch)
      .method("restartGame", &GameControllerHammer::restartGame);
}

namespace {
const char* kNailTag = "Nail";
constexpr float kBoardBelow = -9;              // y of the board waiting below the view
constexpr float kBoardAbove = 9;               // y the retired board slides up to
constexpr float kSlideTime = 1.5f;             // seconds
constexpr float kMoveTime = 0.1f;              // seconds of the hammer's moves and raise
constexpr float kDownTime = 0.05f;             // seconds of each half of the blow on a nail
constexpr float kRaised = 10;                  // degrees
constexpr int kVibration = 50;                 // milliseconds
// Subtracted from the nail's position: for a nail in state 1 at (2, 1) the hammer goes to (0.84,
// 0.14).
constexpr Vec2 kTallNailOffset{1.16f, 0.86f};  // hammer to nail, for the nail sticking out most
constexpr Vec2 kNailOffset{0.85f, 1.0f};       // hammer to nail (or to a knock on wood) otherwise

// The number made of the decimal digits of a name; -1 when it has none.
int digitsOf(const std::string& name) {
  std::string digits;
  // Digits are joined wherever they stand, so "nail3" gives 3 and "a1b2" gives 12. The cast is
  // needed because isdigit is undefined for negative char values.
  for (char c : name)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  // More than six digits also give -1, which keeps stoi well within the range of int.
  if (digits.empty() || digits.size() > 6) return -1;
  return std::stoi(digits);
}

Vec3 raisedBy(float degrees) { return {0, 0, degrees}; }
}  // namespace

void GameControllerHammer::onCreate() {
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    handler->touchBegan.add(this, &GameControllerHammer::touchBegan);
    handler->SetActive(false);
  }
  require(background, "background");
  require(nail, "nail");
  require(limitBottomLeft, "limitBottomLeft");
  require(limitTopRight, "limitTopRight");
  if (Object* h = require(hammer, "hammer")) {
    // The pose at creation is kept so that Exit can restore it whatever point a stroke has
    // reached.
    restPosition_ = h->transform().position();
    restRotation_ = h->transform().eulerAngles();
  }
  if (nailsParent.size() != 2)
    logError("needs two 'nailsParent', one per board, not " + std::to_string(nailsParent.size()));
  if (Object* b = background.get(); b && b->childCount() < 2) logError("'background' needs two boards as its children");
}

Object* GameControllerHammer::board(int n) const {
  Object* b = background.get();
  return b ? b->child(static_cast<std::size_t>(n)) : nullptr;
}

Object* GameControllerHammer::nailParent(int n) const {
  return n >= 0 && n < static_cast<int>(nailsParent.size()) ? nailsParent[static_cast<std::size_t>(n)].get() : nullptr;
}

void GameControllerHammer::setTouch(bool on) {
  if (TouchHandler* handler = touchHandler()) handler->SetActive(on);
}

void GameControllerHammer::destroyNails(int n) {
  if (Object* parent = nailParent(n))
    for (const auto& child : parent->children()) child->destroy();
}

void GameControllerHammer::putBoardsBack() {
  for (int n = 0; n < 2; ++n) {
    destroyNails(n);
    if (Object* b = board(n)) {
      // A slide still running would carry the board away from the position set next. Board 0 goes
      // to the view, board 1 waits below at -9.
      Tween::killTweensOf(b->transform());
      b->transform().setPosition({0, n == 0 ? 0 : kBoardBelow, 0});
    }
  }
}

void GameControllerHammer::Init() {
  showMinigame();
  setTouch(false);  // on again after activeTouch's short wait
  putBoardsBack();
  restartRoutine(activeTouch(), "activeTouch");
  isTouched = false;
  touchOn.reset();
  // Strokes return to this point, so the hammer must be at rest when it is read. Exit sees to that
  // between visits.
  if (Object* h = hammer.get()) originPosHammer = h->transform().position();
  matchId = 0;
  startGame(0);
}

void GameControllerHammer::Exit() {
  stopRoutine("restartGame");
  // Stopped before touch is turned off; otherwise its short wait could end later and turn touch on
  // again.
  stopRoutine("activeTouch");
  setTouch(false);
  putBoardsBack();
  // A stroke cut short leaves the hammer at rest for the next visit.
  if (Object* h = hammer.get()) {
    Tween::killTweensOf(h->transform());
    h->transform().setPosition(restPosition_);
    h->transform().setEulerAngles(restRotation_);
  }
  isTouched = false;
  hideMinigame();
}

void GameControllerHammer::startGame(int n) {
  nailsNumber = world().random().rangeInt(3, 7);
  nailCounter = 0;
  nailPosition.clear();
  Object* bottomLeft = limitBottomLeft.get();
  Object* topRight = limitTopRight.get();
  Object* parent = nailParent(n);
  Object* model = nail.get();
  if (!bottomLeft || !topRight || !parent || !model) {
    // Zero nails keeps strokeDone from seeing a finished board, so a knock on the wood does not
    // set off a restart.
    nailsNumber = 0;
    return;
  }
  const Vec3 low = bottomLeft->transform().position();
  const Vec3 high = topRight->transform().position();
  Random& random = world().random();
  for (int k = 0; k < nailsNumber; ++k) {
    Vec2 p;
    bool placed = false;
    // Random points are tried until one keeps its distance from the nails already placed; a point
    // exactly MIN_NAIL_DISTANCE away is accepted. The limit on draws ends the search when the area
    // is too crowded.
    for (int draw = 0; draw < MAX_NAIL_DRAWS && !placed; ++draw) {
      p = {random.range(low.x, high.x), random.range(low.y, high.y)};
      placed = true;
      for (const Vec2& other : nailPosition)
        if (Vec2::distance(p, other) < MIN_NAIL_DISTANCE) placed = false;
    }
    if (!placed) {
      logWarning("the nail area has room for " + std::to_string(k) + " of " + std::to_string(nailsNumber) + " nails " +
                 std::to_string(MIN_NAIL_DISTANCE) + " apart; the board gets " + std::to_string(k));
      // The target shrinks to what was placed, or the board could never be finished. If 6 were
      // wanted and the third finds no room, k is 2 and two nails complete the board.
      nailsNumber = k;
      break;
    }
    nailPosition.push_back(p);
  }
  // Lowest first; equal heights keep their order.
  for (std::size_t i = 0; i + 1 < nailPosition.size(); ++i)
    for (std::size_t j = 0; j + 1 < nailPosition.size() - i; ++j)
      if (nailPosition[j].y > nailPosition[j + 1].y) std::swap(nailPosition[j], nailPosition[j + 1]);
  std::string where;
  for (const Vec2& at : nailPosition) where += " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
  Log::info(logPrefix() + "board " + std::to_string(n) + ": " + std::to_string(nailPosition.size()) + " nails at" +
            where);
  int order = 5;  // the highest nail is made first and drawn behind the lower ones
  // With three nails, the highest gets order 5, the next 6 and the lowest 7. The signed index
  // matters: with no nails it starts at -1 and the loop is skipped.
  for (int k = static_cast<int>(nailPosition.size()) - 1; k >= 0; --k, ++order) {
    Object* copy = instantiate(*model, parent);
    const Vec2 at = nailPosition[static_cast<std::size_t>(k)];
    // The drawn point is used as a local position, so the nail is placed relative to its parent
    // and not to the world.
    copy->transform().setLocalPosition({at.x, at.y, 0});
    for (SpriteRenderer* sprite : copy->getComponentsInChildren<SpriteRenderer>(true)) sprite->sortingOrder = order;
    copy->setActive(true);
  }
}

float GameControllerHammer::playAudioClip(const AudioClipRef& clip) {
  AudioSource* source = audio.get();
  // Without a source nothing plays, but the clip's length is still returned, or 0 without a clip.
  if (!source) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return source->clipLength();
}

Routine GameControllerHammer::activeTouch() {
  co_await wait(0.2f);
  setTouch(true);
}

Routine GameControllerHammer::restartGame() {
  // Touch goes off before the pause, so no new stroke can begin on the finished board. Restart
  // turns it on again.
  setTouch(false);
  co_await wait(0.8f);
  Restart();
}

void GameControllerHammer::Restart() {
  // The board in play retires and the other takes over: matchId 0 gives retired 0 and next 1, and
  // the following round swaps them back.
  const int retired = matchId == 1 ? 1 : 0;
  const int next = 1 - retired;
  // The new nails are made while the board still waits below, so it slides into view complete.
  startGame(next);
  matchId = next;
  Object* old = board(retired);
  Object* fresh = board(next);
  if (fresh) Tween::moveYTo(fresh->transform(), 0, kSlideTime);
  // Touch normally comes back when the old board's slide completes. Without that board there is no
  // such moment, so it comes back now.
  if (!old) {
    setTouch(true);
    return;
  }
  // The index is captured by value because matchId already names the new board. The old nails stay
  // until their board has left the view, and touch stays off while the boards move.
  Tween::moveYTo(old->transform(), kBoardAbove, kSlideTime).onComplete([this, retired] {
    setTouch(true);
    if (Object* b = board(retired)) b->transform().setPosition({0, kBoardBelow, 0});
    destroyNails(retired);
  });
}

// Climbs from the touched collider to the ancestor that sits directly under one of the nail
// parents. A collider on a state object thus leads to the nail that holds the states; null means
// the climb reached the top without finding one.
Object* GameControllerHammer::nailOf(Object* hit) const {
  for (Object* o = hit; o; o = o->parent()) {
    Object* parent = o->parent();
    if (!parent) return nullptr;
    for (const auto& p : nailsParent)
      if (p.get() == parent) return o;
  }
  return nullptr;
}

void GameControllerHammer::touchBegan(int, Vec2 point) {
  if (isTouched) return;
  Collider* hit = Physics2D::overlapPoint(point);
  // No collider under the finger means bare wood. A collider without the nail tag is ignored
  // further down, without a stroke.
  if (!hit) {
    isTouched = true;
    touchOn.reset();
    strokeOnWood(point);
    return;
  }
  if (!hit->object().compareTag(kNailTag)) return;
  Object* nailObject = nailOf(&hit->object());
  // The number in the collider's name is the nail's current state, counted from 1.
  const int id = digitsOf(hit->object().name());
  if (!nailObject || id < 1 || id > NAIL_STATES) {
    logWarning("'" + hit->object().name() + "' is tagged \"Nail\" but is not the collider of a nail state 1 to 4");
    return;
  }
  // Taken only after the checks above, so a rejected touch does not block the next one.
  isTouched = true;
  touchOn = hit->object().handle();
  strokeOnNail(*nailObject, id, point);
}

void GameControllerHammer::strokeOnNail(Object& nailObject, int id, Vec2 point) {
  Object* h = hammer.get();
  if (!h) {
    // Without a hammer no tween will run to release the lock, so it is released here, or later
    // touches would be ignored.
    isTouched = false;
    return;
  }
  Transform& t = h->transform();
  const Vec3 at = nailObject.transform().position();
  const Vec2 offset = id == 1 ? kTallNailOffset : kNailOffset;
  // A handle, not a reference, goes into the callbacks: the nail may be destroyed before the blow
  // lands, and is then neither changed nor counted.
  Handle<Object> target = nailObject.handle();
  // The whole stroke takes 0.1 + 0.1 + 0.05 + 0.05 + 0.1 = 0.4 s: move, raise, strike, level,
  // return.
  Tween::moveTo(t, {at.x - offset.x, at.y - offset.y, t.position().z}, kMoveTime)
      .onComplete([this, &t, target, id, point] {
        Tween::rotateTo(t, raisedBy(kRaised), kMoveTime).onComplete([this, &t, target, id, point] {
          playAudioClip(audioClipNailHit);
          if (ParticleSystem* sparks = fire.get()) sparks->play();
          // States count from 1 and children from 0, so a hit in state 2 hides child 1 and shows
          // child 2. A nail in its last state still gets the sound and sparks but does not change.
          if (Object* n = target.get(); n && id < NAIL_STATES) {
            if (Object* from = n->child(static_cast<std::size_t>(id - 1))) from->setActive(false);
            if (Object* to = n->child(static_cast<std::size_t>(id))) to->setActive(true);
            // Counted on the step into the last state, which a nail takes once, so further blows
            // on it add nothing.
            if (id == NAIL_STATES - 1) ++nailCounter;
          }
          Tween::rotateTo(t, raisedBy(-kRaised), kDownTime).onComplete([this, &t, id, point] {
            Vibrator::global().vibrate(kVibration);
            if (id == NAIL_STATES - 1) {
              if (ParticleSystem* party = celebrate.get()) {
                Transform& p = party->transform();
                // The celebration moves to the touched point but keeps its own depth.
                p.setPosition({point.x, point.y, p.position().z});
                party->play();
              }
              if (AudioSource* cheer = effect.get()) cheer->play();
            }
            Tween::rotateTo(t, raisedBy(0), kDownTime).onComplete([this, &t] {
              Tween::moveTo(t, originPosHammer, kMoveTime).onComplete([this] { strokeDone(); });
            });
          });
        });
      });
}

void GameControllerHammer::strokeOnWood(Vec2 point) {
  Object* h = hammer.get();
  if (!h) {
    isTouched = false;
    return;
  }
  Transform& t = h->transform();
  Tween::moveTo(t, {point.x - kNailOffset.x, point.y - kNailOffset.y, t.position().z}, kMoveTime)
      .onComplete([this, &t] {
        Tween::rotateTo(t, raisedBy(kRaised), kMoveTime).onComplete([this, &t] {
          playAudioClip(audioClipWoodHit);
          if (ParticleSystem* puff = smoke.get()) puff->play();
          Tween::rotateTo(t, raisedBy(-kRaised), kMoveTime).onComplete([this, &t] {
            Vibrator::global().vibrate(kVibration);
            // Releases the lock directly instead of through strokeDone: a knock on wood leaves the
            // nail count as it was, so there is nothing to check.
            Tween::moveTo(t, originPosHammer, kMoveTime).onComplete([this] { isTouched = false; });
          });
        });
      });
}

void GameControllerHammer::strokeDone() {
  isTouched = false;
  // Checked after the hammer is back at its starting point, so the change of boards does not begin
  // in mid-stroke.
  if (nailsNumber > 0 && nailCounter == nailsNumber) startRoutine(restartGame(), "restartGame");
}

}  // namespace vb
