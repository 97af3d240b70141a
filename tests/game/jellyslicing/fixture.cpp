/*
 * Both helpers clone the controller's model under jellyParent, so jellies() lists the result;
 * toss() launches the clone through spawn(), while place() activates it and clears its gravity and
 * motion so that it stays put.
 */
#include "tests/game/jellyslicing/fixture.h"

#include "engine/scene/instantiate.h"

namespace vb::test {

Jelly* SlicingTest::toss() {
  Object* copy = instantiate(game->jelly->object(), Vec3{0, 0, 0}, 0, game->jellyParent.get());
  Jelly* jelly = copy ? copy->getComponent<Jelly>() : nullptr;
  if (jelly) jelly->spawn();
  return jelly;
}

Jelly* SlicingTest::place(Vec2 at) {
  Object* copy = instantiate(game->jelly->object(), Vec3{at.x, at.y, 0}, 0, game->jellyParent.get());
  if (!copy) return nullptr;
  copy->setActive(true);
  Jelly* jelly = copy->getComponent<Jelly>();
  if (Body2D* body = jelly ? jelly->getAttachedRigidbody() : nullptr) {
    body->gravityScale = 0;
    body->stop();
  }
  return jelly;
}

}  // namespace vb::test
