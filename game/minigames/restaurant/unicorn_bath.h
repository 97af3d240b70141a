#pragma once
// A stand-in for the unicorn bath on the restaurant's stage 6, until the bath
// is built: the unicorn in its tub under a "coming soon" sign, and a sponge the
// child can move about (the restaurant's touch handlers carry it, as they will
// carry the real bath's tools). Nothing gets cleaned; after `returnAfter`
// seconds the stand-in hands back to the restaurant's main stage. It offers the
// members the restaurant reads and writes, so the real bath can replace this
// class without a change to the restaurant.
#include "engine/core/world.h"

namespace vb {

class RestaurantController;
class SkeletonAnimation;

class UnicornBath : public Component {
  VB_COMPONENT(UnicornBath, Component)
 public:
  // The host minigame: its looping tool sources and selectStage.
  Handle<RestaurantController> restaurant;
  // The unicorn in the tub.
  Handle<SkeletonAnimation> unicorn;
  // The tools the restaurant moves; the hose and the dryer may be empty here.
  Handle<Object> sponje;
  Handle<Object> hose;
  Handle<Object> dryer;
  // The water jet and the dryer's wind, switched by the restaurant; may be empty.
  Handle<Object> waterParticles;
  Handle<Object> windParticles;
  // The hint hand shown on the sponge.
  Handle<Object> tutorialHand;
  // Seconds the stand-in stays open before it hands back to the main stage.
  float returnAfter = 5;

  // A tool is being dragged (set and cleared by the restaurant).
  bool isActive = false;
  // The bath accepts touches: 0.5 s after it opens.
  bool cantouch = false;
  // The rinse and the dry phases; the stand-in never starts them.
  bool waterActive = false;
  bool dryerActive = false;
  // Where the hose, the sponge and the dryer stand at start.
  Vec3 originalPosition;
  Vec3 originSponge;
  Vec3 originDrier;

  // Opens the bath (the restaurant's selectStage(6)).
  void initBath();
  // Ends every phase; with 0 also returns the restaurant to its main stage.
  void exitGame(int n);

  // The hint on the sponge, repeated until stopped (the restaurant stops it when the sponge is taken).
  Routine tutorial();
  // canTouch after 0.5 s.
  Routine touchDelay();
  // The stand-in's end.
  Routine returnToTable();

 protected:
  void onCreate() override;
};

}  // namespace vb
