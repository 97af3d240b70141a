#pragma once
// The restaurant: the child cooks for the pet unicorn. The main stage shows
// the unicorn at its table, a five-item stage menu (a carousel with two
// arrows) and the dress-up clothes. From the menu the child opens a kitchen
// station (ice-cream machine then toppings, hamburger, soda fountain, pancake
// pan) or the bath. A station ends by carrying its dish to the main stage; a
// tap serves it and the unicorn reacts to the dish and to how much went into
// it. Every touch comes from the TouchHandler on the controller's object and
// is decided by the tag of the collider under the finger. The minigame never
// completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class Animator;
class AudioSource;
class BoxCollider2D;
class Collider;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class UnicornBath;

class RestaurantController : public MinigameBaseController {
  VB_COMPONENT(RestaurantController, MinigameBaseController)
 public:
  static constexpr int STAGE_MAIN = 0;
  static constexpr int STAGE_ICECREAM_MACHINE = 1;
  static constexpr int STAGE_ICECREAM_DETAILS = 2;
  static constexpr int STAGE_HAMBURGER = 3;
  static constexpr int STAGE_SODA = 4;
  static constexpr int STAGE_PANCAKE = 5;
  // The bath's stage has no name of its own.
  static constexpr int STAGE_BATH = 6;
  // Ingredients after which a hamburger closes by itself.
  static constexpr int NUMBER_OF_INGREDIENTS = 10;
  // Items of the stage-menu carousel (indices 0 to 4).
  static constexpr int NUMBER_OF_ITEMS = 5;
  // World units the carousel moves per arrow press.
  static constexpr float SPACE_BETWEN_ITEMS = 1.7f;

  // --- stages and stations (set in the scene) ---
  // One object per stage number, 0 to 6.
  std::vector<Handle<Object>> stages;
  // The machine's levers, tagged "lever", with the lever id in their names.
  std::vector<Handle<Object>> levers;
  // Per lever id: the spot under that lever (the cone stops at its x, the scoop appears there).
  std::vector<Handle<Object>> leverPositions;
  // Per lever id: the scoop template.
  std::vector<Handle<Object>> flavors;
  // The three spots on the cone for scoops 1 to 3.
  std::vector<Handle<Object>> iceCreamPositions;
  // 0: lever up, 1: lever pulled.
  std::vector<std::shared_ptr<Sprite>> leverSprites;
  // Toppings, tagged "detail", with the topping id in their names.
  std::vector<Handle<Object>> details;
  // Hamburger ingredients, tagged "hamburger", with the ingredient id in their names.
  std::vector<Handle<Object>> ingredients;
  // Soda buttons, tagged "sodaBtn", named with a colour index 0 to 2.
  std::vector<Handle<Object>> sodaButtons;
  // Tinted with the chosen soda colour.
  std::vector<Handle<SpriteRenderer>> liquid;
  // The cone holder that slides under the levers; its first three children belong to the cone.
  Handle<Object> bread;
  // The stack parent of the hamburger station.
  Handle<Object> hamburger;
  // The soda glass.
  Handle<Object> glass;
  // The pancake plate.
  Handle<Object> plate;
  // The frying pan.
  Handle<Object> pan;
  // The top bun that closes a full hamburger.
  Handle<Object> hamburgerTop;
  // The honey put on top of the pancakes.
  Handle<Object> honey;
  // The fountain's states: "fill-animation", "filled-animation", "unfilled-animation", "idle".
  Handle<Animator> soda;
  // The collider by which the filled glass is tapped on the main stage.
  Handle<BoxCollider2D> boxCollider2DGlasses;

  // --- main stage ---
  // The carousel's items, under menuItemsParent.
  std::vector<Handle<Object>> menuItems;
  Handle<Object> menuItemsParent;
  // Where an item re-enters on the right (after moveBack) or on the left (after moveNext).
  Handle<Object> originPointNext;
  Handle<Object> originPointBack;
  // The stage menu.
  Handle<Object> buttons;
  // The dress-up clothes.
  Handle<Object> clothes;
  // Backdrop of every stage but the main one.
  Handle<Object> backgroundSquare;
  // "idle", "happy", "eating", "drinking", "full"; carries a box collider.
  Handle<SkeletonAnimation> unicorn;
  // The hint hand, "touch-animation".
  Handle<SkeletonAnimation> hand;
  // Hint spots; 0, 1, 2, 4 and 5 are used.
  std::vector<Handle<Object>> handPositions;
  // The hub's phone frame, hidden while the restaurant runs; the hub's own when empty.
  Handle<Object> phoneCase;
  // Shown again on Exit (the pancake on the pan).
  Handle<Object> panCake;

  // --- sound ---
  // The click of a stage change.
  Handle<AudioSource> audioSourceButton;
  // A second channel (the soda fill).
  Handle<AudioSource> secondAudioSource;
  AudioClipRef iceCreamSquash;
  AudioClipRef fillSodaSound;
  AudioClipRef catDrinking;
  AudioClipRef hamburgerWhoosh;
  AudioClipRef panCakeWhoosh;
  AudioClipRef happyUnicorn;
  AudioClipRef bite;
  AudioClipRef buttonArrowsSound;
  AudioClipRef audioClipButter;
  AudioClipRef audioClipUnicornFull;
  AudioClipRef audioClipLever;

  // --- bath ---
  Handle<UnicornBath> unicornBath;
  // Looping sources the restaurant starts and stops for the bath's tools.
  Handle<AudioSource> spongeSound;
  Handle<AudioSource> waterDrop;
  Handle<AudioSource> dryerSound;

  // --- run-time state ---
  // Ids of the last lever, topping, ingredient and soda button touched.
  int leverID = 0;
  int detailID = 0;
  int hamburgerID = 0;
  int buttonID = 0;
  // Scoops on the cone minus one; -1 when none.
  int positionCounter = -1;
  // Drawing-order counter of stacked pieces.
  int layer = 0;
  // Ingredients or pancakes placed.
  int itemCounter = 0;
  // Height of the next stacked piece above its base.
  float nextPosition = 0;
  // Gate of the station and serving touches.
  bool canTouch = true;
  // Carousel: not moving; the last arrows pressed.
  bool canMove = true;
  bool isNext = false;
  bool isBack = false;
  // Carousel indices; positionCount starts at -1 and is kept across visits.
  int positionCount = -1;
  int firstPosition = 0;
  int Beforeposition = 0;
  // The renderer of the lever pulled last.
  Handle<SpriteRenderer> leverSpriteRenderer;
  // The collider under the last touch that began.
  Handle<Collider> touchOn;
  // The ice cream being decorated.
  Handle<Object> iceCream;
  // The topping taken.
  Handle<Object> actualDetail;
  // The ingredient hidden while its copy is on the stack.
  Handle<Object> actualIndredient;
  Handle<Object> finalHamburger;
  // The pancake on the pan.
  Handle<Object> pancake;
  // The dish waiting on the main stage.
  Handle<Object> finalItem;
  // Start positions of the glass and of the cone holder.
  Vec2 originSoda;
  Vec2 originIcream;
  // The three soda colours.
  std::vector<Color> colors;

  void Init() override;
  void Restart() override { Init(); }
  void Exit() override;

  // Opens a stage; the menu's items call it, and the bath with 0 when it ends.
  void selectStage(int stageID);
  // The carousel's arrows: the items move right (next) or left (back) by one place.
  void moveNext();
  void moveBack();
  // Starts the hint hand's wait.
  void handTutorial();
  // Plays a clip on secondAudioSource; its length in seconds.
  float playSecondAudioClip(const AudioClipRef& clip);
  // The release of canTouch after Init.
  void enableTouch() { canTouch = true; }

  // Timed routines, started and stopped by their names.
  Routine showHandTutorial();
  Routine touchDelay();
  Routine leverButtonAnimation();
  Routine sodaButtonAnimation();
  Routine ingredientsAnimation();
  Routine deliverItem();
  Routine changeSprite();
  Routine fill();
  Routine finishDetails();
  Routine finishHamburger();
  Routine finishPancake();

  // Index in 0..NUMBER_OF_ITEMS-1 of a carousel step: below 0 is the last item, above it the first.
  static int wrapItem(int index);

 protected:
  void onCreate() override;

 private:
  void ontouchBegan(int fingerId, Vec2 point);
  void ontouchMoved(int fingerId, Vec2 point);
  void ontouchEnded(int fingerId, Vec2 point);

  // The kitchen stations' rules; each runs when its tag is touched and canTouch holds.
  void touchLever(Object& lever);
  void touchDetail(Object& topping);
  void touchIngredient(Object& ingredient);
  void touchSodaButton(Object& button);
  void touchPancake(Object& source);
  // Serving a dish on the main stage.
  void serveDish(Object& dish);
  // The bath's tools, independent of canTouch.
  void bathTouchBegan(Vec2 point);
  bool bathIsOpen() const;

  void scoopUnderLever();
  void scoopLanded();
  void toToppings();
  void ingredientLanded(int id);
  // Stops the ingredients' pulses with the routine that makes them.
  void stopIngredientsAnimation();
  void pancakeLanded();
  void carouselArrived(Object* entry);

  // The id in an object's name, checked against `count` ids when count > 0; false after one error line.
  bool idOf(const Object& o, const char* what, int count, int& id) const;
  Object* stage(int index) const;
  Object* handSpot(int index) const;
  void setUnicornCollider(bool on);
  void setUnicornAnimation(const char* name, bool loop);
  void showHand(bool on);
  void putHand(Vec3 at);
  void putHandOn(const Object* target);
  void pauseIdle(Object* o);
  void playIdle(Object* o, bool playInit);
  void setActive(const Handle<Object>& o, bool on);
  void playClip(const AudioClipRef& clip) {
    if (clip) playAudioClip(clip);
  }
  // One scale pulse of an object, up and back to 1.
  void pulse(Object& o, float up, float leg);
  // Puts every persistent piece back where it started, with no tween left on it.
  void putBack();

  // What the controller moves on objects that outlive a visit, so Exit can stop it.
  Tween breadMove_;
  Tween carouselMove_;
  Tween glassMove_;
  // Start poses, taken when the component is created.
  std::vector<Vec3> leverSpriteStarts_;
  Vec3 panStartAngles_;
  Vec3 glassStartScale_{1, 1, 1};
};

}  // namespace vb
