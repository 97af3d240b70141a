/*
 * Fades a cleanable sprite while a matching tool touches it and reports when its alpha reaches 0.
 * Contact goes from onTriggerStay through the tag check to clean, which runs the callback set by
 * the item's user. Two colours are kept apart: the sprite's own, shown until the first contact and
 * again after restore, and the working one, which does the fading. takeStart has to read both
 * before either changes, so onCreate, restore and clean all call it.
 */
#include "game/minigames/shower/item_to_clean.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(ItemBase) {}

std::vector<Handle<ItemBase>> ItemBase::itemsUnder(const Object* block) {
  std::vector<Handle<ItemBase>> items;
  if (!block) return items;
  // Only direct children are looked at; items nested deeper are not collected.
  for (const auto& child : block->children())
    if (auto* item = child->getComponent<ItemBase>()) items.emplace_back(item);
  return items;
}

void ItemBase::restoreOn(Object* o) {
  if (!o) return;
  if (auto* item = o->getComponent<ItemBase>()) item->restore();
}

VB_REFLECT(ItemToClean) {
  r.field("spriteRenderer", &ItemToClean::spriteRenderer)
      .field("originColor", &ItemToClean::originColor)
      .field("bubble", &ItemToClean::bubble)
      .field("dirt", &ItemToClean::dirt)
      .field("water", &ItemToClean::water)
      .method("restore", &ItemToClean::restore);
}

void ItemToClean::onCreate() { takeStart(); }

void ItemToClean::takeStart() {
  // originColor holds the scene's working colour before this runs and the sprite's own colour
  // after it, so a second run would mix the two up.
  if (started_) return;
  started_ = true;
  if (!spriteRenderer) spriteRenderer = object().getComponent<SpriteRenderer>();
  sceneColor_ = originColor;
  color = originColor;
  if (SpriteRenderer* sprite = spriteRenderer.get()) originColor = sprite->color;
  isCleaned = false;
}

void ItemToClean::restore() {
  // An item restored before it was first shown takes its start now, so the colours stay apart.
  takeStart();
  color = sceneColor_;
  if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->color = originColor;
  isCleaned = false;
}

bool ItemToClean::cleanedBy(const std::string& toolTag) const {
  return (bubble && toolTag == HOSE_TAG) || (dirt && toolTag == SPONGE_TAG) || (water && toolTag == DRYER_TAG);
}

void ItemToClean::onTriggerStay(Collider& other) {
  if (cleanedBy(other.object().tag())) clean(world().time().deltaTime);
}

void ItemToClean::clean(float seconds) {
  takeStart();
  // From alpha 1, a step of 0.1 s takes off 0.25, so full cleaning needs about 0.4 s of contact.
  color.a = std::max(0.0f, color.a - FADE_SPEED * seconds);
  if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->color = color;
  if (color.a <= 0 && !isCleaned) {
    // Set before the callback runs, so a restore made inside the callback is not overwritten.
    isCleaned = true;
    if (onCleaned) onCleaned();
  }
}

}  // namespace vb
