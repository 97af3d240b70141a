#pragma once
// The cleanable items of the unicorn bath and of the shower minigames: a dirt
// spot the sponge scrubs, a foam blob the hose rinses or a wet spot the hair
// dryer dries. While its own tool touches it the item fades, and the first
// time it is gone it reports itself cleaned, once, until it is restored.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class SpriteRenderer;

// Base of the cleanable items: what runs when one counts as cleaned.
class ItemBase : public Component {
  VB_COMPONENT(ItemBase, Component)
 public:
  // Run once when the item counts as cleaned.
  std::function<void()> onCleaned;
  void setOnCleaned(std::function<void()> callback) { onCleaned = std::move(callback); }
  // Back to how it started, to be cleaned again; the base has nothing to restore.
  virtual void restore() {}

  // The items among the children of `block`, in child order (none without a block).
  static std::vector<Handle<ItemBase>> itemsUnder(const Object* block);
  // Restores the item on an object, when it has one.
  static void restoreOn(Object* o);
};

class ItemToClean : public ItemBase {
  VB_COMPONENT(ItemToClean, ItemBase)
 public:
  // Alpha the working colour loses per second of contact with the matching tool.
  static constexpr float FADE_SPEED = 2.5f;
  // Tags of the tools: the sponge scrubs dirt, the hose rinses foam, the dryer dries water.
  static constexpr const char* SPONGE_TAG = "sponje";
  static constexpr const char* HOSE_TAG = "hose";
  static constexpr const char* DRYER_TAG = "dryer";

  // The item's own sprite, taken when it starts.
  Handle<SpriteRenderer> spriteRenderer;
  // The working colour; its alpha falls while the item is cleaned.
  Color color;
  // Set in the scene as the working colour to start from; once the item starts,
  // the sprite's own colour then, which restore() brings back.
  Color originColor = Color::white();
  // What the item is: foam (the hose), a dirt spot (the sponge), a wet spot (the dryer).
  bool bubble = false;
  bool dirt = false;
  bool water = false;
  // The item has reported itself cleaned.
  bool isCleaned = false;

  // The sprite's colour of the start, the working colour of the scene (alpha
  // included, so the item fades from the start again), not cleaned.
  void restore() override;
  // Whether contact with a tool of this tag cleans the item.
  bool cleanedBy(const std::string& toolTag) const;
  // One contact step of `seconds` with the matching tool: the fade, and the report once it is gone.
  void clean(float seconds);

 protected:
  void onCreate() override;
  void onTriggerStay(Collider& other) override;

 private:
  // The start: the sprite, the working colour and the colour to restore; once.
  void takeStart();
  bool started_ = false;
  Color sceneColor_;
};

}  // namespace vb
