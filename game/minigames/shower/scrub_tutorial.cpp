/*
 * Plays the scrubbing hint as a repeating coroutine: wait, hop from the sponge to a random early
 * spot, rub, hide, and wait again. The tweens run on their own, so the waits are matched to their
 * lengths; a full round lasts 5 + 1.7 + 4 * 0.6 = 9.1 s. The hint is taken by value, so the
 * coroutine keeps its own copy across the waits.
 */
#include "game/minigames/shower/scrub_tutorial.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace vb {

namespace {
void show(const Handle<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
}  // namespace

Routine ScrubTutorial::run(World& world, ScrubTutorial hint) {
  for (;;) {
    co_await wait(WAIT);
    Object* hand = hint.hand.get();
    const int choices = std::min(SPOTS_SHOWN, static_cast<int>(hint.spots.size()));
    ItemBase* spot =
        choices > 0 ? hint.spots[static_cast<std::size_t>(world.random().rangeInt(0, choices - 1))].get() : nullptr;
    // This ends the whole routine, not just the round; it must be started again to show a later
    // hint.
    if (!hand || !spot) co_return;  // nothing to show
    Transform& t = hand->transform();
    Tween::killTweensOf(t);
    show(hint.hand, true);
    show(hint.spongeHint, true);
    // The hand keeps its own depth; only x and y come from the sponge and the spot.
    const float z = t.position().z;
    if (Object* sponge = hint.sponge.get()) {
      Vec3 at = sponge->transform().position();
      t.setPosition({at.x, at.y, z});
    }
    Vec3 target = spot->transform().position();
    target.z = z;
    Tween::jumpTo(t, target, JUMP_HEIGHT, 1, JUMP_TIME);
    co_await wait(JUMP_TIME);
    for (int i = 0; i < RUBS; ++i) {
      Handle<Object> moved(hand);
      // The hand is looked up again through its handle when the first half ends, as it may be gone
      // by then.
      Tween::moveTo(t, target + Vec3{RUB_REACH, 0, 0}, RUB_TIME).onComplete([moved, target] {
        if (Object* h = moved.get()) Tween::moveTo(h->transform(), target - Vec3{RUB_REACH, 0, 0}, RUB_TIME);
      });
      co_await wait(2 * RUB_TIME);
    }
    show(hint.hand, false);
  }
}

}  // namespace vb
