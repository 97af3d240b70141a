#pragma once
// The three shower stages in the shared minigame world, each built from its
// catalogue row and entered the way the hub enters it, with the hub's
// completion callback recorded. A child's finger carries the stage's tool:
// the tool goes where the finger is, so a touch held on an item cleans it.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/shower/game_controller_dirty.h"
#include "game/minigames/shower/game_controller_dryer.h"
#include "game/minigames/shower/game_controller_water.h"
#include "game/minigames/shower/item_to_clean.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

inline constexpr const char* kScrubTemplate = "templates/minigames/shower_scrub.json";
inline constexpr const char* kRinseTemplate = "templates/minigames/shower_rinse.json";
inline constexpr const char* kDryTemplate = "templates/minigames/shower_dry.json";

// What the three stages have in common, read from whichever is loaded.
struct Stage {
  std::vector<Handle<ItemBase>> items;  // what the child cleans
  Object* tool = nullptr;
  float completeDelay = 0;
};

class ShowerWorld : public MinigameWorld {
 protected:
  // Loads a stage and records its completions; Init is the test's (enter()).
  MinigameBaseController* load(const std::string& templatePath) {
    MinigameBaseController* c = loadMinigame(templatePath);
    if (c) c->setOnCompleteState([this](MinigameBaseController*) { ++completions; });
    return c;
  }
  // Re-installs the recorder, as the hub does before every Init.
  void enterAgain() {
    controller->setOnCompleteState([this](MinigameBaseController*) { ++completions; });
    enter();
    frames(1);
  }

  Stage stage() const {
    if (auto* scrub = dynamic_cast<GameControllerDirty*>(controller))
      return {scrub->dirtItem, scrub->sponje.get(), GameControllerDirty::COMPLETE_DELAY};
    if (auto* rinse = dynamic_cast<GameControllerWater*>(controller))
      return {rinse->bubbles, rinse->hose.get(), GameControllerWater::COMPLETE_DELAY};
    auto* dry = dynamic_cast<GameControllerDryer*>(controller);
    return {dry->waterOverPlane, dry->dryer.get(), GameControllerDryer::COMPLETE_DELAY};
  }

  static Vec2 where(const Object& o) { return o.transform().position().xy(); }
  static ItemToClean& asItem(const Handle<ItemBase>& item) { return *dynamic_cast<ItemToClean*>(item.get()); }
  static float alphaOf(const Handle<ItemBase>& item) { return asItem(item).spriteRenderer->color.a; }

  // One finger held on each item in turn for `each` seconds, then lifted.
  void cleanEach(const std::vector<Handle<ItemBase>>& items, float each = 0.5f) {
    if (items.empty()) return;
    down(where(items.front()->object()));
    for (const auto& item : items) {
      move(where(item->object()));
      seconds(each);
    }
    up(where(items.back()->object()));
  }
  int cleanedCount(const std::vector<Handle<ItemBase>>& items) const {
    int n = 0;
    for (const auto& item : items) n += asItem(item).isCleaned ? 1 : 0;
    return n;
  }
  AudioSource& ownSource() const { return *controller->object().getComponent<AudioSource>(); }

  int completions = 0;
};

}  // namespace vb::test
