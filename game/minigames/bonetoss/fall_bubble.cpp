/*
 * Drops items out of their rows. onTriggerEnter loosens the item that a bone or a blast touched,
 * and Fall carries the drop down the column by calling itself on the item found below. onUpdate
 * then watches the height: it first moves a falling item out of its row, which lets an emptied row
 * remove itself, and further down destroys it.
 */
#include "game/minigames/bonetoss/fall_bubble.h"

#include <string>

#include "engine/core/random.h"
#include "engine/physics/body2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/bonetoss/elemento_aleatorio_sprite.h"

namespace vb {

VB_REFLECT(FallBubble) { r.method("Fall", &FallBubble::Fall); }

std::int32_t FallBubble::x = 0;

namespace {
// Colliders that stop a fall chain.
bool stopsChain(const Object& o) {
  return o.compareTag("Untagged") || o.compareTag("button") || o.compareTag("Hueso") || o.compareTag("Bomba");
}
}  // namespace

void FallBubble::onCreate() {
  Basura = world().findWithTag("Basura");
  rigidbody2D = object().getComponent<Body2D>();
  circleCollider2D = object().getComponent<CircleCollider2D>();
  elementoAleatorioSprite = object().getComponent<ElementoAleatorioSprite>();
  ++x;
  object().setName("b" + std::to_string(x));
}

void FallBubble::onUpdate() {
  float y = transform().position().y;
  if (y < kLeaveRow) {
    Object* bin = Basura.get();
    if (bin && object().parent() != bin) object().setParent(bin);
  }
  if (y < kRemove) object().destroy();
}

bool FallBubble::fallen() const {
  Body2D* body = rigidbody2D.get();
  return body && body->bodyType != BodyType::Kinematic;
}

void FallBubble::onTriggerEnter(Collider& other) {
  bool bone = other.object().compareTag("Hueso");
  if (bone) other.setEnabled(false);  // a bone knocks loose one item only
  if (!bone && !other.object().compareTag("Bomba")) return;
  if (CircleCollider2D* own = circleCollider2D.get()) own->setEnabled(false);
  if (Body2D* body = rigidbody2D.get()) body->setType(BodyType::Dynamic);
  // Fall ends with a push too, so the item that was hit gets two pushes and each one dropped below
  // it gets one.
  pushLoose();
  Fall();
}

void FallBubble::pushLoose() {
  if (Body2D* body = rigidbody2D.get())
    body->addForce({static_cast<float>(world().random().rangeInt(-50, 49)),
                    static_cast<float>(ElementoAleatorioSprite::kKnockUp)});
}

void FallBubble::Fall() {
  // Both callers here have already switched this item's collider off, so the ray goes on to the
  // next one. In a column of three hit at the top, the calls reach the third item before Fall
  // pushes any, so its pushes run from the bottom up.
  hit = Physics2D::raycast(transform().position().xy(), {0, -1}, kChainReach);
  if (ElementoAleatorioSprite* item = elementoAleatorioSprite.get()) item->playSoundAnyBubble();
  Collider* below = hit.collider;
  if (below && below != circleCollider2D.get() && !stopsChain(below->object())) {
    Body2D* body = below->attachedBody();  // read first: a disabled collider has none
    below->setEnabled(false);
    // A collider without a body (a wall) has nothing to drop.
    if (body) body->setType(BodyType::Dynamic);
    if (auto* next = below->object().getComponent<FallBubble>()) next->Fall();
  }
  pushLoose();
}

}  // namespace vb
