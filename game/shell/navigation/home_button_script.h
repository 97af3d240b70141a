#pragma once
// The home button of a minigame scene: a press on its trigger area goes back
// to the main scene behind the loading screen, counts the minigame scenes left
// and asks for an interstitial every so many of them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/input/collider_press.h"

namespace vb {

namespace Model {
class NativeAdInitializer;
}

class HomeButtonScript : public Component {
  VB_COMPONENT(HomeButtonScript, Component)
 public:
  // Settings key counting the minigame scenes left since the last interstitial.
  static constexpr const char* PLAYED_MINIGAMES_KEY = "PlayedMinigames";

  // The scene's native ad loader; found when first enabled.
  Handle<Model::NativeAdInitializer> initializerNativeObj;

  // What a press does.
  void press();

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  ColliderPress press_;
  bool found_ = false;
};

}  // namespace vb
