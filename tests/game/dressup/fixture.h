/*
 * Loads the puzzle in the constructor, checks and enters it in SetUp, then lets tests click its
 * buttons and read the outcome from the controller, the head's skeleton and the sound source. One
 * kind number, 0 to 7, indexes the names, the clothes worn, the piece parents and the kind buttons
 * alike. The reading helpers use puzzle unchecked, relying on SetUp's fatal assert to keep the
 * test body from running without it.
 */
#pragma once
// The dress-up puzzle in the shared minigame world, entered the way the hub
// enters it; buttons are pressed through their scene bindings.
#include <memory>
#include <string>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/minigames/dressup/game_controller_puzzle.h"
#include "tests/support/minigame_world.h"

namespace vb::test {

class DressUpTest : public MinigameWorld {
 protected:
  DressUpTest() { puzzle = loadMinigameAs<GameControllerPuzzle>("templates/minigames/dressup.json"); }

  void SetUp() override {
    ASSERT_TRUE(puzzle) << "the dress-up template did not load";
    enter();
    frames(1);
  }

  // A failed assert here returns from press alone; the calling test carries on.
  void press(const std::string& path) {
    auto* button = at(path).getComponent<UIButton>();
    ASSERT_TRUE(button) << path << " is not a button";
    ASSERT_TRUE(button->object().activeInHierarchy()) << path << " is not on screen";
    button->click();
  }
  // The order sets the kind numbers: kind(4) presses Panel/Dressing/KindNecklace.
  static constexpr const char* kKinds[8] = {"Skin", "Handbag", "Gloves", "Dress", "Necklace", "Crown", "Shoes", "Hair"};
  void kind(int k) { press(std::string("Panel/Dressing/Kind") + kKinds[k]); }
  void next() { press("Panel/Dressing/Next"); }
  void back() { press("Panel/Dressing/Back"); }

  int worn(int k) const { return puzzle->dressConfiguration[static_cast<std::size_t>(k)]; }
  SkeletonAnimation& head() const { return *puzzle->princessHead; }
  std::string face() const { return puzzle->princessHead->currentAnimation(0); }
  // The picture the head skeleton shows for a replaced attachment.
  std::shared_ptr<const Sprite> picture(ClotheType t) const {
    const auto i = static_cast<std::size_t>(t);
    // Row 0 of SLOTS_KEYS gives the slot's name and row 1 the attachment's, both indexed by the
    // clothe type.
    const int slot = head().skeleton()->findSlotIndex(puzzle->SLOTS_KEYS[0][i]);
    auto attachment = head().currentSkin()->attachment(slot, puzzle->SLOTS_KEYS[1][i]);
    return attachment ? attachment->sprite : nullptr;
  }
  // The tint of the skin-toned face in the current skin.
  Color faceTint() const {
    auto attachment = head().currentSkin()->attachment(head().skeleton()->findSlotIndex("head"), "head");
    return attachment ? attachment->color : Color{};
  }
  // The one visible child of a kind's pieces; -1 when not exactly one.
  int shownPiece(int k) const {
    Object* parent = puzzle->itemParents[static_cast<std::size_t>(k)].get();
    int shown = -1, count = 0;
    // Reads each child's own flag, so a hidden parent does not change the answer. With only the
    // third child on it gives 2; with two on, count is 2 and it gives -1.
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      if (parent->child(i)->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -1;
  }
  std::shared_ptr<Sprite> buttonSprite(int k) const {
    return puzzle->selectClotheButtons[static_cast<std::size_t>(k)]->getComponent<UIImage>()->sprite;
  }
  // Gives an empty reference when the source is missing or silent, so the result can be tested as
  // a bool.
  AudioClipRef shutterPlaying() const {
    AudioSource* s = puzzle->thirdAudioSource.get();
    return s && s->isPlaying() ? s->clip : AudioClipRef{};
  }

  GameControllerPuzzle* puzzle = nullptr;
};

}  // namespace vb::test
