#pragma once
// The player's fingers, mouse, keys and tilt, sampled once a frame (frame step 1).
// Fed by SDL events from the app's event pump or by injected input (scripts and
// tests); both go through the same queue, so a scripted tap behaves like a real one.
//
// Every position is in screen pixels with the origin at the bottom left, y up.
// Within one frame each finger, mouse button and key changes state at most once:
// a finger that goes down and up inside one frame reports Began, and Ended in the
// next frame. Ids of fingers that ended are free again the frame after.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/touch.h"

union SDL_Event;

namespace vb {

class Input : public System {
 public:
  // Most fingers down at once (a phone reports at most tens). A finger going down past
  // it takes the place of the one quiet the longest, which is canceled; with none that
  // can go this frame, the new finger is ignored.
  static constexpr int kMaxTouches = 20;
  // A finger with no event for this many game seconds is taken as stuck (its lift was
  // lost) and canceled.
  static constexpr double kStuckTouchSeconds = 60;

  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input of a world, or null when it has none.
  static Input* of(const World& world);

  // --- the screen (its size in pixels is the render room's Screen) ---
  // Pixels per SDL window coordinate (the mouse's unit); 2 on a double-density window.
  void setPixelsPerPoint(float pixelsPerPoint);
  // A script point (fractions of the screen, origin top left) in pixels (origin bottom left).
  Vec2 fromScreenFraction(float x, float y) const;

  // --- feeding from SDL ---
  // Sets the SDL hints that stop SDL making mouse events from touches and touches from the mouse.
  static void configureSdlHints();
  // Takes touch, mouse, key and background events; ignores the rest.
  void handleEvent(const SDL_Event& event);
  // Opens the first SDL accelerometer; false when the device has none (desktops).
  bool openAccelerometer();

  // --- injected input, used at the next frame ---
  // Finger `id` of the script (any number; the game sees the small id the platform would
  // give) goes down at a pixel position.
  void injectDown(long long id, Vec2 pixels);
  // Finger `id` moves to a pixel position.
  void injectMove(long long id, Vec2 pixels);
  // Finger `id` lifts at a pixel position.
  void injectUp(long long id, Vec2 pixels);
  // The system takes finger `id` away (phase Canceled).
  void injectCancel(long long id);
  // A new finger goes down and lifts at one point: Began this frame, Ended the next.
  void injectTap(Vec2 pixels);
  // Mouse button 0 (left), 1 (right) or 2 (middle) goes down at a pixel position.
  void injectMouseDown(Vec2 pixels, int button = 0);
  // The mouse button goes up at a pixel position.
  void injectMouseUp(Vec2 pixels, int button = 0);
  // The mouse moves to a pixel position.
  void injectMouseMove(Vec2 pixels);
  // A key pressed and released ("escape", "space", "left", "a"): down this frame, up the next.
  void injectKey(std::string_view name);
  // A key goes down and stays held until injectKeyUp.
  void injectKeyDown(std::string_view name);
  // A held key goes up.
  void injectKeyUp(std::string_view name);
  // Sets the accelerometer reading, in g (screen frame); it holds until changed.
  void injectTilt(Vec3 g);
  // Every finger down is canceled (the app goes to the background).
  void cancelAllTouches();

  // --- this frame ---
  // Fingers on the screen, in the order they went down (mouse not included).
  const std::vector<Touch>& touches() const { return touches_; }
  // Number of fingers in touches().
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The mouse button went down this frame.
  bool mouseButtonDown(int button = 0) const;
  // The mouse button is held (also in the frame it went down, not in the frame it went up).
  bool mouseButton(int button = 0) const;
  // The mouse button went up this frame.
  bool mouseButtonUp(int button = 0) const;
  // Mouse position in pixels (origin bottom left).
  Vec2 mousePosition() const { return mouse_; }
  // Mouse position in pixels with the origin at the top left, y down (immediate-mode GUI).
  Vec2 guiMousePosition() const;
  // Desktop builds: the left button as finger kMouseFingerId while it is involved this frame
  // (Began, Moved, Stationary or Ended); none on phones or when the button is idle.
  std::optional<Touch> mouseTouch() const;
  // The key went down this frame, by name (see key_names.h).
  bool getKeyDown(std::string_view name) const;
  // The key is held (also in the frame it went down).
  bool getKey(std::string_view name) const;
  // The key went up this frame.
  bool getKeyUp(std::string_view name) const;
  // Acceleration in g in the screen's frame; a face-up device reads (0, 0, -1).
  Vec3 acceleration() const { return acceleration_; }
  // The pose of the desktop stand-in with no arrow key held, in g (face up, (0, 0, -1), until
  // set); the arrows tip the device from it (arrowKeyAcceleration). Where the stand-in feeds the
  // reading, a new pose is read at once; a sensor or a later scripted tilt still wins.
  void setDesktopTiltRest(Vec3 g);
  Vec3 desktopTiltRest() const { return tiltRest_; }
  // Where UI hit tests look: the first finger while one is down, else the mouse (pixels).
  Vec2 primaryPointer() const { return pointer_; }

  // --- recording ---
  // One piece of input as it took effect in a frame: a finger (by the id the game sees),
  // the mouse, a key or a tilt reading.
  struct Applied {
    enum class What { Down, Move, Up, Cancel, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Tilt };
    What what = What::Down;
    int finger = 0;   // the game's finger id
    Vec2 pixels;      // pixels, origin bottom left
    int button = 0;   // mouse button
    std::string key;  // key name
    Vec3 tilt;        // g
  };
  // Called with each piece of input as it takes effect, in order; empty to stop.
  void setRecorder(std::function<void(const Applied&)> recorder) { recorder_ = std::move(recorder); }

  // Applies the input queued since the last frame.
  void onFrameBegin(World& world) override;

 private:
  enum class Kind { Down, Move, Up, Cancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Tilt, CancelAll };
  // Who a finger belongs to before it has an id: SDL (device, finger) or a script finger.
  struct RawFinger {
    int origin = 0;  // 0 SDL, 1 script, 2 tap
    long long device = 0;
    long long finger = 0;
    bool operator==(const RawFinger&) const = default;
  };
  struct Event {
    explicit Event(Kind k) : kind(k) {}
    Event(Kind k, RawFinger f, Vec2 p = {}) : kind(k), finger(f), position(p) {}
    Kind kind;
    RawFinger finger;
    Vec2 position;
    int button = 0;
    std::string key;
    Vec3 tilt;
  };
  struct Active {
    RawFinger raw;
    Vec2 start;            // position at the start of the frame
    bool changed = false;  // went down or up this frame
    double lastEvent = 0;  // game time of its last down, move or lift
  };
  struct Keys {
    std::vector<std::string> held, down, up, changed;
  };

  void queue(Event e) { events_.push_back(std::move(e)); }
  void queueKey(Kind kind, std::string_view name);
  // Applies one event; false when it has to wait for the next frame.
  bool apply(const Event& e);
  void finishFrame();
  // Tells the recorder what an applied event did.
  void record(const Event& e);
  int lowestFreeId() const;
  int find(const RawFinger& raw) const;
  // Cancels touch i in this frame (a stuck finger, or one making room), telling the recorder.
  void cancelTouch(std::size_t i);
  // Fingers down and not lifted or canceled.
  int liveTouches() const;
  void updateArrowTilt();

  float pixelsPerPoint_ = 1;
  std::deque<Event> events_;
  std::vector<Touch> touches_;
  std::vector<Active> active_;  // parallel to touches_
  long long nextTap_ = 0;
  double now_ = 0;  // game time of the frame being sampled

  static constexpr int kButtons = 3;
  bool held_[kButtons] = {}, down_[kButtons] = {}, up_[kButtons] = {}, buttonChanged_[kButtons] = {};
  Vec2 mouse_, mouseStart_;
  Vec2 pointer_;

  Keys keys_;

  Vec3 acceleration_{0, 0, -1};
  Vec3 tiltRest_{0, 0, -1};
  void* sensor_ = nullptr;  // SDL_Sensor
  std::function<void(const Applied&)> recorder_;
};

}  // namespace vb
