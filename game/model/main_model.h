#pragma once
// The persistent services root: starts the language services and the shared
// touch dispatcher, holds the parental gate and shows the privacy policy.
#include <functional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/sched/routine.h"

namespace vb {
class HostBridge;
class UIText;
}  // namespace vb

namespace vb::Model {

class ParentalControl;

class MainModel : public Component {
  VB_COMPONENT(MainModel, Component)
 public:
  // Path of the privacy policy on the maker's web server ("maker_host" setting).
  static constexpr const char* PRIVACY_POLICY_PATH = "/assets/privacy-policy.txt";
  // Shown in the privacy-policy text when the download fails.
  static constexpr const char* DOWNLOAD_ERROR_TEXT = "Error";
  // Names the scene's panels go by when the root was made without them (by the hub).
  static constexpr const char* PRIVACY_MODAL_NAME = "PrivatePolicyModal";
  static constexpr const char* NO_NETWORK_MODAL_NAME = "NoNetworkModal";

  // Starts before every other component: the language services and the shared touch
  // dispatcher must exist when the texts and touch listeners start.
  int executionOrder() const override { return -1000; }

  // The gate panel; when not set, the scene's first ParentalControl at start.
  Handle<ParentalControl> parentalControl;
  // Where the privacy-policy text goes; when not set, the first UI text under privatePolicyModal.
  Handle<UIText> privatePolicy;
  // Panel holding the privacy-policy text; when not set, the scene's object PrivatePolicyModal.
  Handle<Object> privatePolicyModal;
  // Panel shown without network; when not set, the scene's object NoNetworkModal.
  Handle<Object> noNetworkModal;

  // The host activity, taken at start.
  HostBridge* activity = nullptr;
  // Run when a rewarded video has paid out.
  Slot<> onRewardedVideoCompleteCallback;

  // The single services root; the first one of the run.
  static MainModel* instance;

  // Closes the root's gate and hides it (the Back key); nothing without a root or gate.
  static void closeParentalGate();

  // Starts the routine getPrivatePolicy.
  void openPrivatePolicy();
  // Network check, then the download into privatePolicy and the panel; the
  // no-network panel instead when offline.
  Routine getPrivatePolicy();

  // Ad operations.
  // The gated interstitial of Admob.
  void ShowInterstitial();
  // The rewarded video of Admob.
  void showRewardedVideo();
  // Runs onRewardedVideoCompleteCallback when set; type and amount are not used.
  void onRewardedVideoComplete(const std::string& type, double amount);
  // Replaces onRewardedVideoCompleteCallback.
  void setOnRewardedVideoCompleteCallback(std::function<void()> cb);
  // Requests and shows the banner (ShowBanner of Admob).
  void showAdmobBanner();
  // Shows Admob's kept banner view, then logs "Banner Mostrado".
  void showBannerAdmob();
  // Does nothing.
  void hideBannerAdmob();
  // Starts Admob, asks for the first interstitial, sets Admob's reward callback, waits one frame.
  Routine loadAdmob();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  // The panels found in the scene that made the root went with it: takes those of the new scene.
  void onSceneLoaded(const std::string& sceneName) override;

 private:
  // Fills the scene references that are not set from the loaded scene.
  void findSceneParts();
  // The hidden developer code of the "debug_secret_code" setting, on the gate.
  void registerDebugSecretAction();
  bool started_ = false;
};

}  // namespace vb::Model
