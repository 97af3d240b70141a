#pragma once
// The cross-promotion corner panel: a world-space button that shows the icon of
// one of the maker's other apps at a time and, after the parental gate, opens that
// app's page in the app store. The offer list is the remote value "ads_zk_apps";
// installed apps and the game itself are skipped; icons are built in or
// downloaded once from the maker's web server and cached in the data folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/sched/routine.h"

namespace vb {
class Sprite;
class SpriteRenderer;
}  // namespace vb

namespace vb::Model {

class ParentalControl;
struct OfferListRules;

class ZumtekoAds : public Component {
  VB_COMPONENT(ZumtekoAds, Component)
 public:
  // Seconds each icon shows once the rotation runs.
  static constexpr float TIME_PER_BANNER = 8.0f;
  // Remote key of the offer list, and its default (built-in entries 0 to 15).
  static constexpr const char* FIREBASE_KEY_ZUMTEKO_APPS = "ads_zk_apps";
  static constexpr const char* DEFAULT_FIREBASE_ADS_PANEL =
      "n.0|n.1|n.2|n.3|n.4|n.5|n.6|n.7|n.8|n.9|n.10|n.11|n.12|n.13|n.14|n.15";
  // Remote keys declared for other ad networks; nothing reads them.
  static constexpr const char* FIREBASE_KEY_ADS_TYPE = "ads_type";
  static constexpr int ADS_TYPE_NONE = 0, ADS_TYPE_ADMOB = 1, ADS_TYPE_OTHER_1 = 2, ADS_TYPE_OTHER_2 = 3;
  static constexpr const char* FIREBASE_KEY_ADS_PANEL = "ads_panel";
  static constexpr int ADS_PANEL_NONE = 0, ADS_PANEL_ZUMTEKO = 1, ADS_PANEL_OTHER = 2;
  // Path of an app's icon on the maker's web server: prefix + package + ".png".
  static constexpr const char* ICON_PATH = "/assets/api/";
  // Path of an app's page on the app store's web address, and the referrer added to its query.
  static constexpr const char* STORE_DETAILS_PATH = "/store/apps/details";
  static constexpr const char* STORE_REFERRER = "&referrer=utm_source%3Dvelbrooke%26utm_campaign%3Dmoreapps";
  // Seconds the list waits for the remote values before it uses what it has.
  static constexpr float FETCH_WAIT_SECONDS = 5.0f;

  // Corners of the screen the button can sit in.
  enum PANEL_POSITION { BOTTOM_RIGHT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, TOP_LEFT = 3 };
  // The button's corner once the list is built: a bottom one, as the banner ad runs across the top.
  static constexpr PANEL_POSITION BUTTON_CORNER = BOTTOM_RIGHT;

  // The panel's button.
  Handle<Object> buttonMoreApps;
  // Shows the current app's icon.
  Handle<SpriteRenderer> imageAppPanel;
  // The frames for a bottom and a top corner; the one matching the corner shows.
  Handle<SpriteRenderer> spriteRenderBottomFrame;
  Handle<SpriteRenderer> spriteRenderTopFrame;
  // Built-in icons, one per entry of the built-in app list, in its order.
  std::vector<std::shared_ptr<Sprite>> spritesAppIcons;
  // Distance of the button from the screen corner, world units.
  float marginX = 0.8f;
  float marginY = 0.72f;
  // The gate in front of the store; when not set, the services root's gate.
  Handle<ParentalControl> parentalControl;
  // Builds the offer list when the panel starts.
  bool loadOnStart = true;

  // The icons of the offered apps, in offer order.
  std::vector<std::shared_ptr<Sprite>> spritesIcons;
  // Package identifiers of the offered apps, same order; slots past the offers stay empty.
  std::vector<std::string> stringAppPackages;
  // Position of the app shown now.
  int appIndex = 0;
  // Result of the network check made when the list was loaded.
  bool isNetworkAvailable = false;

  // The panel in charge (none once it is gone).
  static Handle<ZumtekoAds> instance;
  // The panel was made persistent by forceToDontDestroyOnLoad.
  static bool isforceToDontDestroyOnLoad;
  // Actions any thread may queue; the panel runs them every frame.
  static MainThreadQueue ExecuteOnMainThread;

  // The built-in list of the maker's apps ("maker_apps" deployment setting; invalid entries empty).
  static std::vector<std::string> DEFAULT_PACKAGE_APPS();
  // The rules the offer list is read with (built-in list and "maker_package_prefix").
  static OfferListRules offerRules();
  // The remote offer list when it is valid under these rules; otherwise the default,
  // with a warning naming the key.
  static std::string offerListValue(const OfferListRules& rules);

  // The button's action: the parental gate, then the store page of the app shown.
  void openMoreApps();
  // Places the button in a screen corner (a PANEL_POSITION).
  void adjustMoreAppsButton(int position);
  // Shows the button when the network was there at loading and some app is offered.
  void show();
  // Hides the button.
  void hide();
  // Detaches the panel from its parent and keeps it across scene loads.
  void forceToDontDestroyOnLoad();
  // Opens the developer document link ("ads_document_url"), behind the parental gate too.
  void openFirebaseAdmob();
  // Package of entry i of the offer list; empty when none.
  std::string getFirebasePanelString(int i) const;

  // Builds the offer list and its icons, then shows the first one.
  Routine loadMoreAppsFirebase();
  // Every 8 seconds, the next icon (returning to the first more often further down the list).
  Routine switchAdsTimer();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // Opens the URL once the parental gate is answered (then onOpened); answered or
  // closed, the rotation starts again.
  void behindGate(std::string url, std::function<void()> onOpened);
  void openStorePage(const std::string& package);
  void startRotation();
  void showIcon();
  // The icon of a package from the cache, else null (a bad cache file is logged and ignored).
  std::shared_ptr<Sprite> cachedIcon(const std::string& package) const;

  bool fetchDone_ = false;  // the remote values' fetch has finished
};

}  // namespace vb::Model
