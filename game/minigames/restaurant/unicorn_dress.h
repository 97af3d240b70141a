#pragma once
// The unicorn's dress-up on the restaurant's main stage: two clothing buttons
// offer one hat and one pair of glasses. A tap on a button, or a drag of its
// item onto the unicorn, puts the item on and the button offers the next one;
// a tap on the unicorn's head or eyes takes it off. The items are drawn by the
// unicorn's skeleton: the item's picture replaces the template attachment of
// its slot in a skin built at run time. A drop elsewhere sends the item back
// and starts the restaurant's hint hand.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace vb {

class AudioSource;
class Collider;
class RestaurantController;
class Skeleton;
class SkeletonAnimation;
class Skin;
class Sprite;

class UnicornDress : public Component {
  VB_COMPONENT(UnicornDress, Component)
 public:
  // Skin of the unicorn's skeleton that holds the template attachments.
  const std::string TEMPLATE_ATTACHMENTS_SKIN = "default";
  const std::string HAT_SLOT_NAME = "hat";
  const std::string HAT_KEY_NAME = "construction-hat";
  const std::string GLASSES_SLOT_NAME = "glasses";
  const std::string GLASSES_KEY_NAME = "3d-glasses";
  // Reactions, by index.
  const std::array<std::string, 3> animations{"awesomed", "happy", "laugh"};

  // Entry 0 is the picture of nothing worn; the digits of an item's sprite name are its index here.
  std::vector<std::shared_ptr<Sprite>> spritesHats;
  std::vector<std::shared_ptr<Sprite>> spritesGlasses;
  // [0] the hat spot on the head, [1] the glasses spot on the eyes.
  std::vector<Handle<Object>> points;
  // [0] the hat button's place, [1] the glasses button's place.
  std::vector<Handle<Object>> buttonPoints;
  // The restaurant whose hint hand shows where to drag.
  Handle<RestaurantController> restaurantController;
  AudioClipRef ReturnSound;
  AudioClipRef fitClothe;
  AudioClipRef removeSound;
  // Plays the laugh.
  Handle<AudioSource> laughAudioSource;

  // Run-time state.
  SkeletonAnimation* skeletonAnimation = nullptr;
  Skeleton* skeleton = nullptr;
  std::shared_ptr<const Skin> templateSkin;
  std::shared_ptr<Skin> customSkin;
  // What the current touch began on.
  Handle<Collider> touchOn;
  // The copy of a clothing button that the finger drags, and where it started.
  Handle<Object> actualItem;
  Vec3 originPosition;
  // Where the current touch began.
  Vec2 initPoint;
  // Index of the dragged item, read from its sprite's name.
  int itemIndex = 0;
  // The items worn; 0 is none.
  int hatIndex = 0;
  int glassesIndex = 0;
  // 0 for a hat, 1 for glasses, for the touch that ends.
  int id = 0;
  int animationID = 0;
  // The copy may follow the finger (0.1 s after the touch began).
  bool canMove = false;
  bool noHat = true;
  bool noGlasses = true;
  // The unicorn has been tapped since init.
  bool canLaugh = false;
  Handle<AudioSource> audioSource;

  // Clears both items.
  void init();
  void removeHat();
  void removeGlasses();
  // Puts on the item of the current index and makes the touched button offer the next one.
  void loadNextHat();
  void loadNextGlasses();
  // Re-applies the current hat; steps the glasses back by one (from 1 or less to the last) and applies them.
  void loadBackHat();
  void loadBackGlasses();
  void playSound(const AudioClipRef& clip);

  Routine moveDelay();
  Routine clotheAnimation();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDisable() override;

 private:
  void touchBegan(int fingerId, Vec2 point);
  void touchMoved(int fingerId, Vec2 point);
  void touchEnded(int fingerId, Vec2 point);

  bool ensureSkins();
  void loadHat();
  void loadGlasses();
  void applyItem(const std::vector<std::shared_ptr<Sprite>>& sprites, int index, const std::string& slotName,
                 const std::string& keyName);
  void putOn();
  // Plays the reaction animationID, cutting one that plays.
  void react();
  void dropCopy();
  // Each entry's sprite must carry its own index as the digits of its name.
  void checkSprites(const std::vector<std::shared_ptr<Sprite>>& sprites, const char* field) const;
  void logError(const std::string& what) const;
};

}  // namespace vb
