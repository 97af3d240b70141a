/*
 * Runs a toy panel of sliders, a knob, switches and LEDs. onCreate() takes the sliders' travel
 * from the scene, and Init() puts sliders, knob and LEDs in their start state and starts a light
 * wave. onTouchBegan() stores the collider under the finger in touchOn, and onTouchMoved() uses
 * that stored collider to choose between dragging a handle, turning the knob and sweeping over
 * LEDs. Slider height sets the volume of the sound with the same index, and the knob clicks at
 * each new step.
 */
#include "game/minigames/buttonboard/game_controller_button_board.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/vibrator.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/on_off_button.h"
#include "game/input/on_off_delay_button.h"
#include "game/input/touch_handler.h"

namespace vb {

VB_REFLECT(GameControllerButtonBoard) {
  r.field("perilla", &GameControllerButtonBoard::perilla)
      .field("sliders", &GameControllerButtonBoard::sliders)
      .field("slidersAudioSource", &GameControllerButtonBoard::slidersAudioSource)
      .field("perillaClip", &GameControllerButtonBoard::perillaClip)
      .field("audiosoruce", &GameControllerButtonBoard::audiosoruce)
      .field("palanca", &GameControllerButtonBoard::palanca)
      .field("switch_", &GameControllerButtonBoard::switch_)
      .field("dangerButton", &GameControllerButtonBoard::dangerButton)
      .field("ledButtons", &GameControllerButtonBoard::ledButtons)
      .method("vibration", &GameControllerButtonBoard::vibration)
      .method("ledPanelButtonsAnimation", &GameControllerButtonBoard::ledPanelButtonsAnimation);
}

namespace {
// Degrees in [0, 360).
float wrap360(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360;
  // Adding 360 to a tiny negative value can round to exactly 360 in float; returning 0 keeps the
  // range half open.
  return a >= 360 ? 0 : a;
}
}  // namespace

void GameControllerButtonBoard::onCreate() {
  if (sliders.size() < 3 || !sliders[0] || !sliders[2]) {
    logError("needs at least three 'sliders' set in the scene (the first marks the top, the third the bottom)");
  } else {
    // x holds the top and y the bottom of the travel, in world units; volumeAt() and moveHandle()
    // read them in that order.
    rangeInY = {sliders[0]->transform().position().y, sliders[2]->transform().position().y};
    startSliderPos = sliders[2]->transform().position().xy();
    if (!(rangeInY.x > rangeInY.y))
      logError("the first slider must stand above the third (top " + std::to_string(rangeInY.x) + ", bottom " +
               std::to_string(rangeInY.y) + "); the sliders stay silent");
  }
  // A warning is enough, because the loops over both lists check both sizes; a slider without a
  // partner simply has no sound.
  if (slidersAudioSource.size() != sliders.size())
    logWarning("has " + std::to_string(sliders.size()) + " sliders but " + std::to_string(slidersAudioSource.size()) +
               " slider sounds");
  if (TouchHandler* handler = requireComponent<TouchHandler>()) {
    touchHandler = handler;
    handler->touchBegan.add(this, &GameControllerButtonBoard::onTouchBegan);
    handler->touchMoved.add(this, &GameControllerButtonBoard::onTouchMoved);
    handler->SetActive(false);
  }
  require(perilla, "perilla");
  require(audiosoruce, "audiosoruce");
}

void GameControllerButtonBoard::Init() {
  showMinigame();
  // Stops a light wave left from an earlier start, so two waves never run over the LEDs together.
  stopAllRoutines();
  touchOn.reset();
  touchOnButton.reset();
  for (auto& led : ledButtons)
    if (OnOffDelayButton* b = led.get()) b->restart();
  startRoutine(ledPanelButtonsAnimation(), "ledPanelButtonsAnimation");
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    if (Object* handle = sliders[i].get()) {
      Vec3 p = handle->transform().position();
      // Each handle goes to the third slider's starting height, the bottom, and keeps its own x
      // and z. The volume of 0 set below matches what volumeAt() gives there.
      handle->transform().setPosition({p.x, startSliderPos.y, p.z});
    }
    if (i < slidersAudioSource.size())
      if (AudioSource* sound = slidersAudioSource[i].get()) sound->volume = 0;
  }
  if (Object* knob = perilla.get()) knob->transform().setLocalEulerAngles({0, 0, 0});
  lastAngle = 0;
}

void GameControllerButtonBoard::Exit() {
  hideMinigame();
  for (auto& led : ledButtons)
    if (OnOffDelayButton* b = led.get()) b->restart();
  // Init() does not touch these three, so this is where they return to their start state.
  for (OnOffButton* b : {palanca.get(), switch_.get(), dangerButton.get()})
    if (b) b->restart();
}

void GameControllerButtonBoard::vibration(int value) { Vibrator::global().vibrate(value); }

// Direction from one point to another in degrees, counted from the positive x axis. atan2 gives
// -180 to 180, so straight down comes out as -90 and is returned as 270.
float GameControllerButtonBoard::fixedAngle(Vec2 from, Vec2 to) {
  float a = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kPi;
  if (a < 0) a += 360;
  return a;
}

// Maps height linearly to 0..1: with top 3 and bottom -1, y = 1 gives 2 / 4 = 0.5. The check on
// the range also prevents a division by zero when both ends are equal.
float GameControllerButtonBoard::volumeAt(float y) const {
  const float top = rangeInY.x, bottom = rangeInY.y;
  if (!(top > bottom)) return 0;
  return std::clamp((y - bottom) / (top - bottom), 0.0f, 1.0f);
}

OnOffDelayButton* GameControllerButtonBoard::ledOf(Collider* hit) const {
  if (!hit || !hit->object().compareTag(kLedTag)) return nullptr;
  return hit->object().getComponent<OnOffDelayButton>();
}

void GameControllerButtonBoard::onTouchBegan(int, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  touchOn = hit;
  if (hit && hit->object().compareTag(kKnobTag)) {
    if (Object* knob = perilla.get()) {
      float z = knob->transform().localEulerAngles().z;
      // The offset between knob and finger, so that the knob does not jump to the finger. With the
      // knob at 30 and the finger at 100 it is -70; moving the finger to 130 then asks for 60.
      initialDeltaAngle = z - fixedAngle(knob->transform().position().xy(), point);
      lastAngle = z;
    }
  }
  // A still tap on an LED lights it too: the LEDs take no touches of their own.
  if (OnOffDelayButton* led = ledOf(hit)) led->tap();
}

void GameControllerButtonBoard::moveHandle(Object& handle, float y) {
  const float top = rangeInY.x, bottom = rangeInY.y;
  Vec3 p = handle.transform().position();
  // std::clamp needs its lower bound first, and min and max provide that even if the scene has the
  // sliders the other way up.
  handle.transform().setPosition({p.x, std::clamp(y, std::min(top, bottom), std::max(top, bottom)), p.z});
  // Recomputes all paired volumes from the handles' actual heights, so it need not find out which
  // index the dragged handle has.
  for (std::size_t i = 0; i < sliders.size() && i < slidersAudioSource.size(); ++i) {
    Object* h = sliders[i].get();
    AudioSource* sound = slidersAudioSource[i].get();
    if (h && sound) sound->volume = volumeAt(h->transform().position().y);
  }
}

void GameControllerButtonBoard::turnKnob(Vec2 point) {
  Object* knob = perilla.get();
  if (!knob) return;
  float a = fixedAngle(knob->transform().position().xy(), point) + initialDeltaAngle;
  // The sum may be negative or beyond a full turn. Wrapping after rounding gives each position one
  // value; otherwise 0 and 360 would differ below and cause a click without any turn.
  float stepped = wrap360(kKnobStep * std::nearbyint(a / kKnobStep));  // halves to even
  knob->transform().setLocalEulerAngles({0, 0, stepped});
  // Moves within the same step are silent; onTouchBegan() sets lastAngle to the knob's current
  // angle, so the first comparison of a touch is against where the knob stands.
  if (stepped != lastAngle) {
    if (AudioSource* click = audiosoruce.get(); click && perillaClip) click->playOneShot(perillaClip);
  }
  lastAngle = stepped;
}

void GameControllerButtonBoard::onTouchMoved(int, Vec2 point) {
  Collider* began = touchOn.get();
  // Goes by the collider where the touch began, so the handle keeps following the finger's height
  // after the finger has slid off it.
  if (began && began->object().compareTag(kHandleTag)) moveHandle(began->object(), point.y);
  if (began && began->object().compareTag(kKnobTag)) turnKnob(point);
  Collider* over = Physics2D::overlapPoint(point);
  // tap() is called on each move over an LED, not just on entering it. A drag that began on a
  // handle or the knob lights nothing in passing.
  touchOnButton = over;
  // A sweep lights the LEDs it passes only when it began on an LED or on nothing.
  if (OnOffDelayButton* led = ledOf(over); led && (!began || began->object().compareTag(kLedTag))) led->tap();
}

// Lights the LEDs one after another in list order, kWaveStep apart.
Routine GameControllerButtonBoard::ledPanelButtonsAnimation() {
  for (std::size_t i = 0; i < ledButtons.size(); ++i) {
    if (OnOffDelayButton* led = ledButtons[i].get()) {
      // The wave's delay is in place just for this tap() and is put back before the wait, so
      // touches that arrive between two steps find kTouchLit.
      led->delay = kWaveLit;
      led->tap();
      led->delay = kTouchLit;
    }
    // Waits for an empty entry too, so a gap in the list keeps its beat in the wave.
    co_await wait(kWaveStep);
  }
}

}  // namespace vb
