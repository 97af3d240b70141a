#pragma once
// The restaurant in the shared minigame world, entered the way the hub enters
// it, with helpers that cook each dish the way a child does: taps on the
// station's objects, with the waits their flights take.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sorting_layers.h"
#include "game/minigames/restaurant/restaurant_controller.h"
#include "game/minigames/restaurant/unicorn_bath.h"
#include "game/minigames/restaurant/unicorn_dress.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

inline constexpr const char* kRestaurantTemplate = "templates/minigames/restaurant.json";

class RestaurantTest : public MinigameWorld {
 protected:
  // The game's sorting layers, so that touches find what is drawn on top as in the game.
  RestaurantTest() {
    SortingLayers::loadFromFile(assetPath("sorting_layers.json"));
    game = loadMinigameAs<RestaurantController>(kRestaurantTemplate);
  }
  ~RestaurantTest() override { SortingLayers::set({}); }

  void SetUp() override {
    ASSERT_TRUE(game) << "the restaurant template did not load";
    enter();
    frames(1);
  }

  static Vec2 where(const Object& o) { return o.transform().position().xy(); }
  void tapOn(const Object& o) { tap(where(o)); }
  Object& stage(int n) const { return *game->stages[static_cast<std::size_t>(n)]; }
  bool onStage(int n) const { return stage(n).activeSelf(); }
  Object& lever(int id) const { return *game->levers[static_cast<std::size_t>(id)]; }
  Object& ingredient(int id) const { return at("Hamburger/Ingredient" + std::to_string(id)); }
  Object& topping(int id) const { return *game->details[static_cast<std::size_t>(id)]; }
  Object& sodaButton(int id) const { return *game->sodaButtons[static_cast<std::size_t>(id)]; }
  Object& honeyJar() const { return at("Pancakes/HoneyJar"); }
  std::string unicornAnimation() const { return game->unicorn->currentAnimation(0); }
  bool unicornCollider() const { return game->unicorn->object().getComponent<BoxCollider2D>()->enabled(); }
  // The last clip of the controller's own source.
  AudioClipRef lastClip() const { return game->object().getComponent<AudioSource>()->clip; }
  // Objects in the minigame's tree, copies included.
  int objectCount() const { return countUnder(game->object()); }
  static int countUnder(const Object& o) {
    int n = 1;
    for (const auto& c : o.children()) n += countUnder(*c);
    return n;
  }

  // --- cooking, as a child taps ---
  void open(int n) {
    game->selectStage(n);
    frames(1);
  }
  // Three scoops from the levers given, then the toppings table.
  void scoops(int a = 0, int b = 1, int c = 2) {
    for (int id : {a, b, c}) {
      tapOn(lever(id));
      seconds(0.9f);
    }
  }
  void iceCream(int toppingIndex = 1) {
    open(RestaurantController::STAGE_ICECREAM_MACHINE);
    scoops();
    tapOn(topping(toppingIndex));
    seconds(1.7f);  // flight, the wait of finishDetails, the move to the table
  }
  // Ingredients by id; the station first waits out its touch delay.
  void hamburger(std::initializer_list<int> ids) {
    open(RestaurantController::STAGE_HAMBURGER);
    seconds(1.05f);
    for (int id : ids) {
      tapOn(ingredient(id));
      seconds(0.5f);
    }
    seconds(0.7f);
  }
  void soda(int button = 0) {
    open(RestaurantController::STAGE_SODA);
    tapOn(sodaButton(button));
    seconds(1.9f);
  }
  // Pancakes, then the honey when asked (the sixth finishes by itself).
  void pancakes(int n, bool withHoney = true) {
    open(RestaurantController::STAGE_PANCAKE);
    for (int i = 0; i < n; ++i) {
      tapOn(*game->panCake);
      seconds(0.8f);
    }
    if (withHoney) tapOn(honeyJar());
    seconds(1.7f);
  }
  // Taps the waiting dish and waits for the whole reaction.
  void serve() {
    ASSERT_TRUE(game->finalItem || game->boxCollider2DGlasses->enabled()) << "no dish waits";
    Object& dish = game->finalItem ? *game->finalItem : *game->glass;
    tap(where(dish) + Vec2{0, 0.6f});
    seconds(4.8f);
  }

  RestaurantController* game = nullptr;
};

}  // namespace vb::test
