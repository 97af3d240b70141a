#pragma once
// The hub's shared screen elements and the running lights of its two LED strips.
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace vb {

class Sprite;
class SpriteRenderer;

class GameUI : public Component {
  VB_COMPONENT(GameUI, Component)
 public:
  // An overlay; hidden on the Back key.
  Handle<Object> block;
  // An information panel; hidden on the Back key.
  Handle<Object> panelInfo;
  // The phone-shaped frame around the play area, shown in the main menu.
  Handle<Object> phoneCase;
  // The plain back panel used instead of the frame at indexes 31, 32 and 33.
  Handle<Object> backPanel;
  // Lamps of the left strip; the sequences run over as many lamps as this has.
  std::vector<Handle<SpriteRenderer>> leftLeds;
  // Lamps of the right strip.
  std::vector<Handle<SpriteRenderer>> rightLeds;
  // Lamps of the right strip used by the celebration.
  std::vector<Handle<SpriteRenderer>> rightLedsWin;
  // [0] lamp off, [1] lamp lit.
  std::vector<std::shared_ptr<Sprite>> ledSatates;
  // Lamps already stacked at the far end by winSecuence.
  int ledCelebrationCounter = 0;

  // Starts the celebration sequence.
  void initLedsWin();
  // Stops the celebration sequence.
  void stopLedsWin();
  // Stops the two running-light sequences.
  void stopLeds();
  // Does nothing: no operation starts ledSecuence1.
  void initLeds() {}

  // A running light that stacks up at the far end of both strips, looping.
  Routine winSecuence();
  // Four passes of one lamp along left, right, left, right; then ledSecuence2.
  Routine ledSecuence1();
  // Both strips together there and back; then ledSecuence1.
  Routine ledSecuence2();

 private:
  int lampCount() const { return static_cast<int>(leftLeds.size()); }
  bool canRun(const char* sequence) const;
  void setLamp(const std::vector<Handle<SpriteRenderer>>& strip, int index, bool lit);
  void allOff();
};

}  // namespace vb
