#pragma once
// The hub: owns the minigame controllers (its direct children, in catalogue
// order, built from the catalogue table when the scene gives it none), keeps
// exactly one current, and switches between them at once, behind
// the loading screen's cover, after its fade or after a short delay. It also
// sets what surrounds every minigame: the phone frame or back panel, the camera
// size, the back button and the red banner strip, and reports play time.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/world.h"

namespace vb {

class GameLoadingScreen;
class GameUI;
class MinigameBaseController;

class Game : public Component {
  VB_COMPONENT(Game, Component)
 public:
  // Catalogue index of the current minigame; -1 before the first selection.
  static int game;
  // Engine time in seconds at which the current timed minigame was entered.
  static float playTime;
  // True until the first minigame has been entered through selectGameDelay (the ads read it).
  static bool isFirstOnAds;
  // Index the first selection goes on to (--minigame); -1: stay in the menu.
  static int startMinigame;

  // Where the ads, music and parental gate add their steps; each gets the index asked for.
  struct Hooks {
    Slot<int> bannerBeforeSelect;  // before anything else in selectGame
    Slot<int> musicBeforeSwitch;   // before the back button is set
    Slot<int> musicAfterInit;      // before the red strip is shown
    Slot<int> adsBeforeDelay;      // between covering and hiding the strip in selectGameDelay
    Slot<int> musicAfterFade;      // at the end of a faded switch
    Slot<> closeParentalGate;      // first thing on the Back key
  };
  static Hooks hooks;

  // Hidden at the end of a faded switch.
  Handle<Object> fade;
  // The on-screen back button; shown in every minigame but the menu.
  Handle<Object> backButton;
  // Shared screen elements.
  Handle<GameUI> gameUI;
  // The music player; its volume steps are added by the music Part.
  Handle<Object> MusicMG;
  // A red banner strip; shown while a minigame runs, hidden during the 3.3 s pause.
  Handle<Object> redBanner;

  // One controller per direct child, in child order; filled on first enable.
  std::vector<Handle<MinigameBaseController>> gameControllers;
  // The current controller; empty until the first selection.
  Handle<MinigameBaseController> actualGameController;
  // The minigame waiting for a faded or delayed switch; -1 when none.
  int gameID = -1;
  // Found in the scene when the hub is created.
  Handle<GameLoadingScreen> loadingScreen;

  // Switches at once.
  void selectGame(int index);
  // Covers the screen, hides the red strip, and switches 3.3 s later (a routine on this object).
  Routine selectGameDelay(int index);
  // Starts selectGameDelay on the hub.
  void selectGameWithNative(int index);
  // Switches behind the loading screen's fade, unless a switch is already waiting.
  void selectgameWhitFade(int index);
  // Switches after 0.2 s, unless a switch is already waiting.
  void selectGameWhitDelay(int index);
  // The completion callback the hub installs: switches to that controller's index.
  void selectGameController(MinigameBaseController* gameController);

  // Starts selectGameDelay on this hub (for buttons: routines cannot be bound by name with an argument).
  void startSelectGameDelay(int index);

  Routine starFade();
  Routine starDelay();

  // Puts the statics back to their start values (a new run; tests).
  static void resetStatics();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  // One child per catalogue row, from the row's template and overrides.
  void buildSlots();
  void collectControllers();
  void reportLeaving(int previous);
  void setFrameAndCamera(int index);
  bool collected_ = false;
};

}  // namespace vb
