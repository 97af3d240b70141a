/*
 * Collects SDL events and injected input in one queue and turns it into the state of fingers,
 * mouse, keys and tilt for a frame. Feeding only appends to events_; onFrameBegin clears what was
 * true for the last frame alone, then replays the queue through apply, and finishFrame works out
 * deltas, phases, the pointer and the tilt. An event whose finger, button or key already changed
 * this frame goes back into events_ for the next one. touches_ and active_ share one index per
 * finger, so they must grow and shrink together.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/acceleration.h"
#include "engine/input/key_names.h"
#include "engine/render/screen.h"

namespace vb {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
// Erasing the first match is enough for the held keys: apply ignores a press of a key already
// held, so a name is in that list once.
void removeOne(std::vector<std::string>& list, std::string_view name) {
  if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) list.erase(it);
}

ScreenOrientation orientationOf(SDL_DisplayOrientation o) {
  switch (o) {
    case SDL_ORIENTATION_LANDSCAPE:
      return ScreenOrientation::LandscapeRightUp;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return ScreenOrientation::LandscapeLeftUp;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return ScreenOrientation::PortraitFlipped;
    // An unknown orientation is treated as portrait too, so readings then pass through unturned.
    default:
      return ScreenOrientation::Portrait;
  }
}

// SDL numbers the middle button before the right one, while the game has right as 1 and middle as
// 2. Other buttons give -1, which the caller drops.
int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

namespace {
float screenW() { return static_cast<float>(Screen::width()); }
float screenH() { return static_cast<float>(Screen::height()); }
}  // namespace

Input::Input() = default;

Input::~Input() {
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
}

Input* Input::of(const World& world) { return world.system<Input>(); }

// Zero, negative and NaN scales all fail the comparison and fall back to 1.
void Input::setPixelsPerPoint(float pixelsPerPoint) { pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1; }

// On a 1000 by 2000 screen, (0.25, 0.25) gives (250, 1500): a quarter down from the top is three
// quarters up from the bottom.
Vec2 Input::fromScreenFraction(float x, float y) const { return {x * screenW(), (1 - y) * screenH()}; }

Vec2 Input::guiMousePosition() const { return {mouse_.x, screenH() - mouse_.y}; }

// --- SDL ---------------------------------------------------------------------

void Input::configureSdlHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android deliver the back button as a key event instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void Input::handleEvent(const SDL_Event& e) {
  // SDL gives finger positions as fractions of the window with y down, so they are scaled by the
  // screen size and flipped.
  auto fingerEvent = [&](Kind kind) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up by SDL from the mouse
    Event ev{kind, RawFinger{0, static_cast<long long>(e.tfinger.touchId), static_cast<long long>(e.tfinger.fingerId)},
             Vec2{e.tfinger.x * screenW(), (1 - e.tfinger.y) * screenH()}};
    queue(std::move(ev));
  };
  // The mouse comes in window coordinates, so it is scaled before the flip. With 2 pixels per
  // point and a screen 1000 pixels high, (50, 100) becomes (100, 800).
  auto mousePoint = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * pixelsPerPoint_, screenH() - static_cast<float>(y) * pixelsPerPoint_};
  };
  switch (e.type) {
    case SDL_FINGERDOWN:
      fingerEvent(Kind::Down);
      break;
    case SDL_FINGERMOTION:
      fingerEvent(Kind::Move);
      break;
    case SDL_FINGERUP:
      fingerEvent(Kind::Up);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // made up by SDL from a touch
      queue(Event{Kind::MouseMove, RawFinger{}, mousePoint(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = buttonIndex(e.button.button);
      // apply uses the button as an array index without checking it, so an unmapped one must stop
      // here.
      if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
      Event ev{e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, RawFinger{},
               mousePoint(e.button.x, e.button.y)};
      ev.button = b;
      queue(std::move(ev));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat arriving in the frame the key went down would have to wait for the next frame,
      // and would hold back the key's release behind it.
      if (e.key.repeat) break;
      std::string name = keyNameOfSdlKey(e.key.keysym.sym);
      if (name.empty()) break;
      Event ev{e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
      ev.key = std::move(name);
      queue(std::move(ev));
      break;
    }
    // This only queues the cancel; the fingers change when the next frame begins.
    case SDL_APP_WILLENTERBACKGROUND:
      cancelAllTouches();
      break;
    default:
      break;
  }
}

bool Input::openAccelerometer() {
  // A second call keeps the sensor already open.
  if (sensor_) return true;
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      // An accelerometer that fails to open is passed over and the next one tried.
      sensor_ = SDL_SensorOpen(i);
      if (sensor_) return true;
    }
  // Undoes the successful init above, so a failed call leaves no subsystem reference behind.
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return false;
}

// --- injection -----------------------------------------------------------------

void Input::injectDown(long long id, Vec2 p) { queue(Event{Kind::Down, RawFinger{1, 0, id}, p}); }
void Input::injectMove(long long id, Vec2 p) { queue(Event{Kind::Move, RawFinger{1, 0, id}, p}); }
void Input::injectUp(long long id, Vec2 p) { queue(Event{Kind::Up, RawFinger{1, 0, id}, p}); }
void Input::injectCancel(long long id) { queue(Event{Kind::Cancel, RawFinger{1, 0, id}}); }

void Input::injectTap(Vec2 p) {
  // Every tap gets a finger number of its own, so several taps queued for one frame begin together
  // instead of waiting for each other.
  RawFinger f{2, 0, nextTap_++};
  queue(Event{Kind::Down, f, p});
  // This lift is held back by apply, because the finger already changed when it went down.
  queue(Event{Kind::Up, f, p});
}

void Input::injectMouseDown(Vec2 p, int button) {
  // Out-of-range buttons are dropped before queuing, since apply indexes its arrays with them.
  if (button < 0 || button >= kButtons) return;
  Event e{Kind::MouseDown, RawFinger{}, p};
  e.button = button;
  queue(std::move(e));
}

void Input::injectMouseUp(Vec2 p, int button) {
  if (button < 0 || button >= kButtons) return;
  Event e{Kind::MouseUp, RawFinger{}, p};
  e.button = button;
  queue(std::move(e));
}

void Input::injectMouseMove(Vec2 p) { queue(Event{Kind::MouseMove, RawFinger{}, p}); }

// Stores the normalized name. The getKey queries normalize theirs as well, so both spellings meet
// in the same form.
void Input::queueKey(Kind kind, std::string_view name) {
  if (!isKnownKeyName(name)) {
    Log::warning("input: unknown key name '" + std::string(name) + "'");
    return;
  }
  Event e{kind};
  e.key = normalizeKeyName(name);
  queue(std::move(e));
}

void Input::injectKey(std::string_view name) {
  queueKey(Kind::KeyDown, name);
  // The check keeps an unknown name from being warned about twice.
  if (isKnownKeyName(name)) queueKey(Kind::KeyUp, name);
}
void Input::injectKeyDown(std::string_view name) { queueKey(Kind::KeyDown, name); }
void Input::injectKeyUp(std::string_view name) { queueKey(Kind::KeyUp, name); }

void Input::injectTilt(Vec3 g) {
  if (!isFinite(g)) {
    Log::warning("input: ignored a tilt that is not a number");
    return;
  }
  Event e{Kind::Tilt};
  e.tilt = g;
  queue(std::move(e));
}

// Queues a marker, not a list of fingers. onFrameBegin expands it when its turn comes, so fingers
// whose down was queued earlier are included and later ones are not.
void Input::cancelAllTouches() { queue(Event{Kind::CancelAll}); }

// --- queries -------------------------------------------------------------------

bool Input::mouseButtonDown(int b) const { return b >= 0 && b < kButtons && down_[b]; }
bool Input::mouseButton(int b) const { return b >= 0 && b < kButtons && held_[b]; }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < kButtons && up_[b]; }

std::optional<Touch> Input::mouseTouch() const {
  if (!isDesktopBuild()) return std::nullopt;
  Touch t;
  t.fingerId = kMouseFingerId;
  t.position = mouse_;
  // Pressed is tested before held because both are true in the frame of the press. A press and a
  // release of the same button never share a frame.
  if (down_[0]) {
    t.phase = TouchPhase::Began;
  } else if (held_[0]) {
    t.deltaPosition = mouse_ - mouseStart_;
    t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  } else if (up_[0]) {
    t.deltaPosition = mouse_ - mouseStart_;
    t.phase = TouchPhase::Ended;
  } else {
    return std::nullopt;
  }
  return t;
}

bool Input::getKeyDown(std::string_view name) const { return contains(keys_.down, normalizeKeyName(name)); }
bool Input::getKey(std::string_view name) const { return contains(keys_.held, normalizeKeyName(name)); }
bool Input::getKeyUp(std::string_view name) const { return contains(keys_.up, normalizeKeyName(name)); }

// --- the frame -----------------------------------------------------------------

int Input::find(const RawFinger& raw) const {
  // A finger that ended or was canceled is still found until the next frame begins, which is how
  // apply knows to hold back its later events.
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (active_[i].raw == raw) return static_cast<int>(i);
  return -1;
}

int Input::lowestFreeId() const {
  // Ids in use are below touches_.size() + 1 (+1 more for the mouse's), so one pass marks them.
  std::vector<char> used(touches_.size() + 2, 0);
  for (const Touch& t : touches_)
    if (t.fingerId >= 0 && static_cast<std::size_t>(t.fingerId) < used.size()) used[t.fingerId] = 1;
  for (int id = 0;; ++id) {
    // On desktop the mouse may be reported under this id, so no finger is given it.
    if (isDesktopBuild() && id == kMouseFingerId) continue;
    // Takes the first gap: with 0 and 2 in use and 1 not reserved for the mouse, the result is 1.
    // A finger that ended this frame still blocks its id.
    if (static_cast<std::size_t>(id) >= used.size() || !used[id]) return id;
  }
}

int Input::liveTouches() const {
  // Ended and canceled fingers stay in touches_ for one frame, so its size can exceed this count.
  // With 20 entries, one of them Ended, this gives 19 and a new finger still fits.
  int live = 0;
  for (const Touch& t : touches_) live += t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  return live;
}

void Input::cancelTouch(std::size_t i) {
  touches_[i].phase = TouchPhase::Canceled;
  // Later events of this finger now wait until its entry is gone.
  active_[i].changed = true;
  // This change has no queued event that record could report, so the recorder is told here. When
  // room is made for a new finger, the cancel is therefore reported before the down.
  if (recorder_) {
    Applied a;
    a.what = Applied::What::Cancel;
    a.finger = touches_[i].fingerId;
    a.pixels = touches_[i].position;
    recorder_(a);
  }
}

// False means nothing was altered and the event must be offered again next frame. Events that have
// no effect return true, otherwise they would stay in the queue.
bool Input::apply(const Event& e) {
  switch (e.kind) {
    case Kind::Down: {
      int i = find(e.finger);
      if (i >= 0) {
        // If the finger lifted this frame, its new down waits for the old entry to be erased and
        // then starts a fresh touch.
        if (active_[i].changed) return false;
        touches_[i].position = e.position;  // a second down without an up: a move
        active_[i].lastEvent = now_;
        return true;
      }
      if (liveTouches() >= kMaxTouches) {
        // Room is made by the finger quiet the longest, most likely one whose lift was lost.
        int quietest = -1;
        // Only fingers unchanged this frame may be chosen, because canceling one that just began
        // would be its second change.
        for (std::size_t k = 0; k < active_.size(); ++k)
          if (!active_[k].changed && (quietest < 0 || active_[k].lastEvent < active_[quietest].lastEvent))
            quietest = static_cast<int>(k);
        if (quietest < 0) return true;  // every finger changed this frame: this one is ignored
        cancelTouch(static_cast<std::size_t>(quietest));
      }
      Touch t;
      t.fingerId = lowestFreeId();
      t.position = e.position;
      t.phase = TouchPhase::Began;
      touches_.push_back(t);
      // Marked as changed, so a move or lift in the same frame waits and Began is reported at the
      // point of the down.
      active_.push_back(Active{e.finger, e.position, true, now_});
      return true;
    }
    case Kind::Move: {
      int i = find(e.finger);
      // The finger is not down, perhaps because it was canceled earlier; the event is used up
      // without effect.
      if (i < 0) return true;
      if (active_[i].changed) return false;
      touches_[i].position = e.position;
      active_[i].lastEvent = now_;
      return true;
    }
    case Kind::Up:
    case Kind::Cancel: {
      int i = find(e.finger);
      if (i < 0) return true;
      if (active_[i].changed) return false;
      // A cancel carries no position of its own, so the last known one is kept.
      if (e.kind == Kind::Up) touches_[i].position = e.position;
      touches_[i].phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      active_[i].changed = true;
      return true;
    }
    case Kind::MouseDown:
    case Kind::MouseUp: {
      int b = e.button;
      if (buttonChanged_[b]) return false;
      bool down = e.kind == Kind::MouseDown;
      mouse_ = e.position;
      // A repeated press or release moves the pointer but sets no down or up flag.
      if (held_[b] == down) return true;
      held_[b] = down;
      (down ? down_ : up_)[b] = true;
      buttonChanged_[b] = true;
      return true;
    }
    case Kind::MouseMove:
      mouse_ = e.position;
      return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
      if (contains(keys_.changed, e.key)) return false;
      bool down = e.kind == Kind::KeyDown;
      // A press of a held key or a release of an idle one changes nothing.
      if (contains(keys_.held, e.key) == down) return true;
      if (down)
        keys_.held.push_back(e.key);
      else
        removeOne(keys_.held, e.key);
      (down ? keys_.down : keys_.up).push_back(e.key);
      keys_.changed.push_back(e.key);
      return true;
    }
    case Kind::Tilt:
      acceleration_ = e.tilt;
      return true;
    case Kind::CancelAll:
      return true;  // expanded by the caller
  }
  return true;
}

void Input::onFrameBegin(World& world) {
  now_ = world.time().time;
  // Fingers reported as ended last frame are gone, and their ids free.
  for (std::size_t i = touches_.size(); i-- > 0;)
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
      // Walking from the back keeps the indices still to be visited valid while both lists shrink
      // together.
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // The position left by the last frame becomes the base for this frame's delta.
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    active_[i].start = touches_[i].position;
    active_[i].changed = false;
  }
  // This runs before the queue, so an event arriving only now does not save the finger. A finger
  // resting without any event counts as quiet too.
  for (std::size_t i = 0; i < touches_.size(); ++i)
    if (now_ - active_[i].lastEvent > kStuckTouchSeconds) cancelTouch(i);
  // held_ is left alone, as it spans frames.
  for (int b = 0; b < kButtons; ++b) down_[b] = up_[b] = buttonChanged_[b] = false;
  mouseStart_ = mouse_;
  keys_.down.clear();
  keys_.up.clear();
  keys_.changed.clear();

  // Apply the queue in order. Once an event of a finger, button or key has to wait
  // for the next frame, every later event of it waits too, so order is kept.
  std::deque<Event> pending;
  // Emptying events_ first lets waiting events be put back into it without this loop reading them
  // again.
  pending.swap(events_);
  std::vector<RawFinger> waitingFingers;
  std::vector<std::string> waitingKeys;
  bool waitingButtons[kButtons] = {};
  bool mouseWaits = false;
  while (!pending.empty()) {
    Event e = std::move(pending.front());
    pending.pop_front();
    // The cancels go to the front, before everything queued after the marker. Each then follows
    // the usual rules: a finger that began this frame is canceled in the next.
    if (e.kind == Kind::CancelAll) {
      std::vector<Event> cancels;
      for (const Active& a : active_) cancels.emplace_back(Kind::Cancel, a.raw);
      pending.insert(pending.begin(), cancels.begin(), cancels.end());
      continue;
    }
    bool isFinger = e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up || e.kind == Kind::Cancel;
    bool isMouse = e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::MouseMove;
    bool isKey = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
    bool waits =
        (isFinger && std::find(waitingFingers.begin(), waitingFingers.end(), e.finger) != waitingFingers.end()) ||
        (isMouse && (e.kind == Kind::MouseMove ? mouseWaits : waitingButtons[e.button] || mouseWaits)) ||
        (isKey && contains(waitingKeys, e.key));
    // apply is not even tried for an event that must wait, since it might succeed and overtake an
    // earlier one.
    if (!waits && apply(e)) {
      // Recording comes after applying because a new finger gets its id only in apply.
      if (recorder_) record(e);
    } else {
      if (isFinger && std::find(waitingFingers.begin(), waitingFingers.end(), e.finger) == waitingFingers.end())
        waitingFingers.push_back(e.finger);
      // Once one mouse event waits, all later ones do, as each carries a position. After press,
      // release and move in one frame, the release and the move wait, so the pointer is not moved
      // ahead of the release.
      if (isMouse) {
        mouseWaits = true;
        if (e.kind != Kind::MouseMove) waitingButtons[e.button] = true;
      }
      if (isKey && !contains(waitingKeys, e.key)) waitingKeys.push_back(e.key);
      events_.push_back(std::move(e));
    }
  }
  finishFrame();
}

void Input::record(const Event& e) {
  Applied a;
  a.pixels = e.position;
  switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Cancel: {
      int i = find(e.finger);
      if (i < 0) return;  // a move or lift of a finger that is not down changed nothing
      // For a lift this still works, because the entry stays until the next frame begins.
      a.finger = touches_[static_cast<std::size_t>(i)].fingerId;
      a.what = e.kind == Kind::Down   ? Applied::What::Down
               : e.kind == Kind::Move ? Applied::What::Move
               : e.kind == Kind::Up   ? Applied::What::Up
                                      : Applied::What::Cancel;
      break;
    }
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
      a.what = e.kind == Kind::MouseDown ? Applied::What::MouseDown
               : e.kind == Kind::MouseUp ? Applied::What::MouseUp
                                         : Applied::What::MouseMove;
      a.button = e.button;
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      a.what = e.kind == Kind::KeyDown ? Applied::What::KeyDown : Applied::What::KeyUp;
      a.key = e.key;
      break;
    case Kind::Tilt:
      a.what = Applied::What::Tilt;
      a.tilt = e.tilt;
      break;
    case Kind::CancelAll:
      return;  // recorded as the cancels it becomes
  }
  recorder_(a);
}

void Input::finishFrame() {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    // A touch that began last frame still has the phase Began here, but its changed flag was
    // cleared. Only the flag tells it from a new one, and without it the old touch becomes Moved
    // or Stationary below.
    if (t.phase == TouchPhase::Began && active_[i].changed) {
      t.deltaPosition = {};
      continue;
    }
    // Several moves add up: from (100, 200) through (110, 200) to (130, 200) gives (30, 0). Ended
    // and canceled touches get a delta but keep their phase.
    t.deltaPosition = t.position - active_[i].start;
    if (!active_[i].changed) t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }

  // A finger that lifted this frame still counts, so the pointer stays at the lift point for that
  // frame.
  if (!touches_.empty())
    pointer_ = touches_.front().position;
  else
    pointer_ = mouse_;

  // A successful sensor read replaces any tilt applied from the queue this frame; a failed one
  // leaves the value as it was.
  if (sensor_) {
    float d[3] = {};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), d, 3) == 0) {
      Vec3 before = acceleration_;
      acceleration_ = screenAcceleration({d[0], d[1], d[2]}, orientationOf(SDL_GetDisplayOrientation(0)));
      // Only a changed reading is recorded, not one for each frame.
      if (recorder_ && !(acceleration_ == before)) {
        Applied a;
        a.what = Applied::What::Tilt;
        a.tilt = acceleration_;
        recorder_(a);
      }
    }
  } else if (isDesktopBuild()) {
    updateArrowTilt();
  }
}

void Input::updateArrowTilt() {
  static const char* const kArrows[] = {"left", "right", "up", "down"};
  bool anyChanged =
      std::any_of(std::begin(kArrows), std::end(kArrows), [this](const char* k) { return contains(keys_.changed, k); });
  // Without a change of an arrow key the reading is left alone, so an injected tilt holds until an
  // arrow is next pressed or released.
  if (!anyChanged) return;
  acceleration_ = arrowKeyAcceleration(getKey("left"), getKey("right"), getKey("up"), getKey("down"), tiltRest_);
}

void Input::setDesktopTiltRest(Vec3 g) {
  // A vector of almost no length has no direction to rest in, so the old pose stays.
  if (!isFinite(g) || g.length() < 1e-6f) {
    Log::warning("input: ignored a rest pose of the tilt that is not a direction");
    return;
  }
  tiltRest_ = g;
  // Applied here because updateArrowTilt would not pick up the new pose until an arrow key
  // changes.
  if (!sensor_ && isDesktopBuild())
    acceleration_ = arrowKeyAcceleration(getKey("left"), getKey("right"), getKey("up"), getKey("down"), tiltRest_);
}

}  // namespace vb
