#pragma once
// The scrub's hint, shared by the bath and the shower's scrub: after a wait the
// hand picks up the sponge, hops to one of the first four dirt spots and rubs it
// four times, then it starts over, until the routine is stopped.
#include <vector>

#include "engine/core/world.h"
#include "game/minigames/shower/item_to_clean.h"

namespace vb {

struct ScrubTutorial {
  // Seconds before the hand shows.
  static constexpr float WAIT = 5;
  // Seconds of the hop from the sponge to the spot, and its height in world units.
  static constexpr float JUMP_TIME = 1.7f;
  static constexpr float JUMP_HEIGHT = 1;
  // Rubs over a spot: each goes 1 unit right then 1 unit left of it, 0.3 s a way, 0.6 s a rub.
  static constexpr int RUBS = 4;
  static constexpr float RUB_REACH = 1;
  static constexpr float RUB_TIME = 0.3f;
  // Spots the hand picks among: the first ones only.
  static constexpr int SPOTS_SHOWN = 4;

  // The hand, with the sponge it shows (shown and hidden with it).
  Handle<Object> hand;
  Handle<Object> spongeHint;
  // Where the hand starts: the sponge the child takes.
  Handle<Object> sponge;
  // The dirt spots, in child order.
  std::vector<Handle<ItemBase>> spots;

  // The hint, repeated until stopped (start it as the owner's routine "tutorial").
  static Routine run(World& world, ScrubTutorial hint);
};

}  // namespace vb
