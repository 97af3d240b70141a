#pragma once
// Presents what an ads SDK that draws on the game's screen (the desktop one)
// shows: its banners where their views sit, and a full-screen interstitial with
// a close button. It sits on an overlay canvas above every other one; the
// interstitial's backdrop takes the pointer, so UI and touch objects below it
// get nothing while it is up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/platform/ads/ads_sdk.h"

namespace vb {
class Sprite;
class UIImage;
class UIRawImage;
}  // namespace vb

namespace vb::Model {

class AdsOverlay : public Component {
  VB_COMPONENT(AdsOverlay, Component)
 public:
  // Sorting order of the overlay canvas on the "FrontUI" layer.
  int sortingOrder = 1000;
  // The interstitial's close button.
  std::string closeButtonSprite = "ads/close-button.svg";
  // Colour behind the interstitial's creative.
  Color backdropColor{0.16f, 0.07f, 0.25f, 0.92f};
  // Size of the close button, screen pixels.
  float closeButtonSize = 96;
  // Space kept around the interstitial's creative, screen pixels.
  float creativeMargin = 24;
  // Tiles across and down the creative is drawn in.
  static constexpr int kTiles = 2;

  // The banner images, one per banner on screen (extra ones hidden).
  std::vector<Handle<UIImage>> bannerImages;
  // The interstitial's panel, and its creative drawn in 2 x 2 tiles of whole
  // pixels (the software renderer garbles one textured quad near full-screen size).
  Handle<Object> interstitialPanel;
  Handle<Object> interstitialCreative;
  std::vector<Handle<UIRawImage>> interstitialTiles;
  // The close button's object.
  Handle<Object> closeButton;

  // Touches the close button: closes the interstitial on screen.
  void closeInterstitial();

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  std::shared_ptr<Sprite> sprite(const std::string& path);
  UIImage* bannerImage(std::size_t index);
  void apply(const AdScreenState& state);
  void showCreative(const std::string& path);
  std::string shownCreative_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;  // also the files that failed (null)
};

}  // namespace vb::Model
