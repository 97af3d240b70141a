#pragma once
// How a minigame folder joins the game: its register.cpp defines
//
//   void registerMinigame_<folder>(MinigameRegistration& r) {
//     r.component<GameControllerX>();
//     r.resetStatics([] { GameControllerX::resetStatics(); });
//   }
//
// and the build calls it for every folder under game/minigames/ (the list is
// generated at configure time), so adding a minigame edits no shared file.
#include <vector>

#include "engine/core/reflect.h"

namespace vb {

class MinigameRegistration {
 public:
  // Adds a component type to the registry, for scene files.
  template <class T>
  void component() {
    ComponentRegistry::global().add<T>();
  }
  // Puts the minigame's static fields back to their start values (a new run; tests).
  // Registering the same function again (every test world registers) keeps one entry.
  void resetStatics(void (*reset)());

  // Every minigame's reset, in registration order.
  static const std::vector<void (*)()>& statics();
};

// Calls registerMinigame_<folder> of every minigame folder (generated).
void registerMinigames(MinigameRegistration& r);

}  // namespace vb
