// The jelly slicing's frames with twelve fingers on the screen, each sweeping
// its own circle so that every blade draws its trail and cuts, over the random
// play. Jellies are tossed in whenever fewer than six fly (the random player's
// Back presses start the minigame over, which clears them); it counts the
// jellies (halves included) and the splashes on screen.
#include <cmath>
#include <cstdio>

#include "bench/frames/scenario.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "game/minigames/jellyslicing/game_controller_fruit_ninja.h"
#include "game/minigames/jellyslicing/jelly.h"

namespace vb::bench {
namespace {

constexpr int kFingers = 12;
constexpr long long kFirstFinger = 1000;  // script ids apart from the random player's
constexpr int kFlying = 6;
int frame = 0;
double jellies = 0;
double splashes = 0;

Vec2 fingerAt(int finger, int f) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float angle = static_cast<float>(f) * 0.09f + static_cast<float>(finger) * 0.52f;
  float cx = w * (0.15f + 0.7f * static_cast<float>(finger % 4) / 3),
        cy = h * (0.3f + 0.4f * static_cast<float>(finger / 4) / 2);
  return {cx + std::cos(angle) * w * 0.12f, cy + std::sin(angle) * h * 0.18f};
}

const bool registered = addFrameScenario(
    "jellyslicing",
    {.prepare =
         [](World& world) {
           frame = 0;
           jellies = 0;
           splashes = 0;
           if (Input* input = Input::of(world))
             for (int i = 0; i < kFingers; ++i) input->injectDown(kFirstFinger + i, fingerAt(i, 0));
         },
     .afterFrame =
         [](World& world) {
           ++frame;
           if (Input* input = Input::of(world))
             for (int i = 0; i < kFingers; ++i) input->injectMove(kFirstFinger + i, fingerAt(i, frame));
           auto* game = world.findFirstOfType<GameControllerFruitNinja>();
           if (!game || !game->jellyParent || !game->jelly) return;
           int flying = 0;
           for (const auto& child : game->jellyParent->children()) {
             bool isJelly = child->getComponent<Jelly>() != nullptr;
             (isJelly ? jellies : splashes) += 1;
             flying += isJelly ? 1 : 0;
           }
           if (flying < kFlying && game->object().activeInHierarchy()) {
             Object* copy = instantiate(game->jelly->object(), Vec3{0, 0, 0}, 0, game->jellyParent.get());
             if (Jelly* jelly = copy ? copy->getComponent<Jelly>() : nullptr) jelly->spawn();
           }
         },
     .report =
         [](int frames) {
           std::printf("twelve fingers: jellies and halves on screen, mean %.1f; splashes, mean %.1f\n",
                       jellies / frames, splashes / frames);
         }});

}  // namespace
}  // namespace vb::bench
