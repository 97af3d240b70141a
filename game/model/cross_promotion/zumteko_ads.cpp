/*
 * Runs one corner panel that advertises other apps. onCreate claims the static instance and starts
 * the remote fetch; onStart launches the loading routine, which waits for the network and the
 * fetch, resolves the offers, gathers their icons and shows the first. The icon and package lists
 * share appIndex, so they must be filled in step. A press stops the rotation and goes to the
 * parental gate, whose outcome starts it again. The fetch callback reaches the panel through a
 * queue that onUpdate drains.
 */
#include "game/model/cross_promotion/zumteko_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/open_url.h"
#include "engine/platform/remote_config/remote_config_client.h"
#include "engine/platform/web.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "game/helpers/tools.h"
#include "game/model/cross_promotion/app_icon.h"
#include "game/model/cross_promotion/offer_list.h"
#include "game/model/main_model.h"
#include "game/model/parental_control.h"

namespace vb::Model {

Handle<ZumtekoAds> ZumtekoAds::instance;
bool ZumtekoAds::isforceToDontDestroyOnLoad = false;
MainThreadQueue ZumtekoAds::ExecuteOnMainThread;

VB_REFLECT(ZumtekoAds) {
  r.field("buttonMoreApps", &ZumtekoAds::buttonMoreApps)
      .field("imageAppPanel", &ZumtekoAds::imageAppPanel)
      .field("spriteRenderBottomFrame", &ZumtekoAds::spriteRenderBottomFrame)
      .field("spriteRenderTopFrame", &ZumtekoAds::spriteRenderTopFrame)
      .field("spritesAppIcons", &ZumtekoAds::spritesAppIcons)
      .field("marginX", &ZumtekoAds::marginX)
      .field("marginY", &ZumtekoAds::marginY)
      .field("parentalControl", &ZumtekoAds::parentalControl)
      .field("loadOnStart", &ZumtekoAds::loadOnStart)
      .method("openMoreApps", &ZumtekoAds::openMoreApps)
      .method("adjustMoreAppsButton", &ZumtekoAds::adjustMoreAppsButton)
      .method("show", &ZumtekoAds::show)
      .method("hide", &ZumtekoAds::hide)
      .method("forceToDontDestroyOnLoad", &ZumtekoAds::forceToDontDestroyOnLoad)
      .method("openFirebaseAdmob", &ZumtekoAds::openFirebaseAdmob)
      .method("loadMoreAppsFirebase", &ZumtekoAds::loadMoreAppsFirebase)
      .method("switchAdsTimer", &ZumtekoAds::switchAdsTimer);
}

// An invalid entry is blanked, not removed, so later ones keep their index: "n.5" and
// spritesAppIcons[5] must go on meaning the same app.
std::vector<std::string> ZumtekoAds::DEFAULT_PACKAGE_APPS() {
  std::vector<std::string> apps = DeploymentSettings::global().getStringList("maker_apps");
  for (std::size_t i = 0; i < apps.size(); ++i) {
    if (OfferList::isPackageName(apps[i])) continue;
    Log::warning("ZumtekoAds: setting \"maker_apps\" entry " + std::to_string(i) + " is no package identifier");
    apps[i].clear();
  }
  return apps;
}

OfferListRules ZumtekoAds::offerRules() {
  return {DEFAULT_PACKAGE_APPS(), DeploymentSettings::global().getString("maker_package_prefix")};
}

// A remote value is taken whole or not at all. The default is returned unchecked, and its reader
// stops at the first entry that does not resolve: with ten built-in apps it ends after "n.9".
std::string ZumtekoAds::offerListValue(const OfferListRules& rules) {
  RemoteValue remote = RemoteConfigClient::global().getValue(FIREBASE_KEY_ZUMTEKO_APPS);
  if (!remote.exists()) return DEFAULT_FIREBASE_ADS_PANEL;
  std::string reason;
  if (OfferList::valid(remote.asString(), rules, &reason)) return remote.asString();
  Log::warning(std::string("ZumtekoAds: remote value \"") + FIREBASE_KEY_ZUMTEKO_APPS + "\" is not usable (" + reason +
               "); keeping the default list");
  return DEFAULT_FIREBASE_ADS_PANEL;
}

// Reads the rules and value afresh, so the answer can differ from the list already loaded. Here i
// counts every entry, skipped apps included, unlike an index into stringAppPackages.
std::string ZumtekoAds::getFirebasePanelString(int i) const {
  if (i < 0) return {};
  const OfferListRules rules = offerRules();
  return OfferList::packageOf(offerListValue(rules), static_cast<std::size_t>(i), rules);
}

// The first panel becomes the instance; a later one destroys its own object. If the first was made
// persistent, it moves under the newcomer's parent before that happens.
void ZumtekoAds::onCreate() {
  if (instance && instance != this) {
    if (isforceToDontDestroyOnLoad) {
      // The persistent panel takes the newcomer's place in this scene.
      Object& kept = instance->object();
      kept.setParent(object().parent(), false);
      if (auto* rect = kept.getComponent<RectTransform>()) {
        rect->setAnchors({0, 0}, {1, 1});
        rect->setSizeDelta({0, 0});
        rect->setAnchoredPosition({0, 0});
        kept.transform().setLocalScale(1);
      }
      // Cleared after one hand-over: a further duplicate is destroyed without moving the kept
      // panel, until forceToDontDestroyOnLoad is called again.
      isforceToDontDestroyOnLoad = false;
    }
    object().destroy();
    return;
  }
  instance = this;
  hide();
  RemoteConfigClient& remote = RemoteConfigClient::global();
  remote.setDefaults({{FIREBASE_KEY_ZUMTEKO_APPS, std::string(DEFAULT_FIREBASE_ADS_PANEL)}});
  // The callbacks hold a handle instead of this, as the panel may be gone when the fetch
  // completes.
  Handle<ZumtekoAds> self(this);
  // The completion comes on the client's thread: only the activation happens there.
  remote.fetch(0, [self](FetchResult result) {
    if (result == FetchResult::Completed) RemoteConfigClient::global().activateFetched();
    // Posted after the activation, so the new values are in force once fetchDone_ is seen. It is
    // posted for a failed fetch too, which spares the loading routine the rest of its wait.
    ExecuteOnMainThread.post([self] {
      if (ZumtekoAds* panel = self.get()) panel->fetchDone_ = true;
    });
  });
}

void ZumtekoAds::onStart() {
  // A panel turned away in onCreate is not the instance and must not load a second list.
  if (instance == this && loadOnStart) startRoutine(loadMoreAppsFirebase(), "loadMoreAppsFirebase");
}

// fetchDone_ is set by an action run here; without the drain, loading would wait the full
// FETCH_WAIT_SECONDS.
void ZumtekoAds::onUpdate() { ExecuteOnMainThread.drain(); }

void ZumtekoAds::onDestroy() {
  // A destroyed duplicate must not clear the handle of the panel in charge.
  if (instance == this) instance = nullptr;
}

// A cached file passes the same checks as a download. Null sends the caller to the web server, and
// a good download then overwrites the file.
std::shared_ptr<Sprite> ZumtekoAds::cachedIcon(const std::string& package) const {
  const std::string file = AppIcon::cacheFileName(package);
  if (!DataFolder::exists(file)) return nullptr;
  std::vector<unsigned char> bytes;
  if (!DataFolder::read(file, bytes)) return nullptr;
  std::string reason;
  std::shared_ptr<Texture> texture = AppIcon::decode(bytes, &reason);
  if (!texture) {
    Log::warning("ZumtekoAds: cached icon " + file + " is not usable (" + reason + "); downloading it again");
    return nullptr;
  }
  return AppIcon::sprite(std::move(texture), OfferList::lastField(package));
}

// Without a network it ends before touching the lists. The entry index i runs over the whole offer
// list while offered counts the apps kept: for A, B, C with B installed, the packages become A, C,
// "" and the icons A, C.
Routine ZumtekoAds::loadMoreAppsFirebase() {
  NetworkProbePtr probe = Tools::internetNetworkAvailable();
  co_await untilProbed(probe);
  isNetworkAvailable = probe && probe->available();
  if (!isNetworkAvailable) co_return;
  const double asked = world().time().time;
  // Whichever comes first ends the wait; a fetch that completes later does not rebuild the list by
  // itself.
  co_await until([this, asked] { return fetchDone_ || world().time().time - asked >= FETCH_WAIT_SECONDS; });

  const OfferListRules rules = offerRules();
  const std::string value = offerListValue(rules);
  const std::vector<std::string> builtIn = rules.builtInPackages;
  const std::string ownPackage = DeploymentSettings::global().getString("package_id");
  const std::string host = DeploymentSettings::global().getString("maker_host");
  // One slot per entry is enough for every offer, since each entry yields at most one.
  stringAppPackages.assign(OfferList::entryCount(value), std::string{});
  // A new list starts a new set of icons, so both stay in step.
  spritesIcons.clear();
  hide();
  std::size_t offered = 0;
  for (std::size_t i = 0;; ++i) {
    const std::string package = OfferList::packageOf(value, i, rules);
    if (package.empty()) break;
    if (package == ownPackage || Tools::checkPackageAppIsPresent(package)) continue;

    std::shared_ptr<Sprite> icon;
    auto builtInAt = std::find(builtIn.begin(), builtIn.end(), package);
    // For a package outside the built-in list k equals the list's size, so the end test has to
    // come first. There may also be fewer sprites than apps; a missing one falls through to the
    // cache, then the download.
    std::size_t k = static_cast<std::size_t>(builtInAt - builtIn.begin());
    if (builtInAt != builtIn.end() && k < spritesAppIcons.size() && spritesAppIcons[k]) icon = spritesAppIcons[k];
    if (!icon) icon = cachedIcon(package);
    if (!icon) {
      WebOptions options = Web::global().defaultOptions();
      // Same limit as AppIcon::decode, which would refuse anything larger.
      options.maxBytes = AppIcon::MAX_BYTES;
      WebRequestPtr request =
          Web::global().getBytes(host + ICON_PATH + OfferList::urlEncode(package) + ".png", options);
      co_await untilDone(request);
      std::string reason;
      if (!request->ok())
        reason = "download failed: " +
                 (request->error().empty() ? "status " + std::to_string(request->status()) : request->error());
      std::shared_ptr<Texture> texture;
      if (request->ok()) texture = AppIcon::decode(request->bytes(), &reason);
      // The reason comes from the download or the decoder. Neither list has been touched yet, so a
      // bad icon costs this offer alone.
      if (!texture) {
        Log::warning("ZumtekoAds: icon of offer " + std::to_string(i) + " skipped (" + reason + ")");
        continue;
      }
      std::vector<unsigned char> png;
      // Has to precede the move of the texture below. A failed write is harmless here: the next
      // load downloads the icon again.
      if (texture->encodePng(png)) DataFolder::write(AppIcon::cacheFileName(package), png);
      icon = AppIcon::sprite(std::move(texture), OfferList::lastField(package));
    }
    // Icon and package are added together, which keeps one index good for both lists.
    spritesIcons.push_back(std::move(icon));
    stringAppPackages[offered++] = package;
  }

  if (spritesIcons.empty()) {
    hide();
    co_return;
  }
  // show() tests the network flag and the icon list, so it can only work once both are set.
  show();
  adjustMoreAppsButton(BUTTON_CORNER);
  // The new list may be shorter than the one before, so the old position cannot be kept.
  appIndex = 0;
  showIcon();
}

void ZumtekoAds::showIcon() {
  if (appIndex < 0 || appIndex >= static_cast<int>(spritesIcons.size())) return;
  if (SpriteRenderer* image = imageAppPanel.get()) image->sprite = spritesIcons[static_cast<std::size_t>(appIndex)];
}

Routine ZumtekoAds::switchAdsTimer() {
  for (;;) {
    co_await wait(TIME_PER_BANNER);
    // Read again after each wait, because a reload may have replaced the icons meanwhile; an empty
    // list ends the rotation.
    const int count = static_cast<int>(spritesIcons.size());
    if (count == 0) co_return;
    // With five icons, position 4 steps to 0. Positions 0 to 3 involve no random draw; from 4 on,
    // the draw's range widens with the position.
    appIndex = appIndex + 1 >= count ? 0 : appIndex + 1;
    // The further along the list, the likelier the return to the first app.
    if (appIndex >= 4 && world().random().rangeInt(0, appIndex + 2) > 5) appIndex = 0;
    showIcon();
  }
}

void ZumtekoAds::startRotation() {
  // Stopping first keeps two timers from advancing appIndex side by side.
  stopRoutine("switchAdsTimer");
  if (object().activeInHierarchy()) startRoutine(switchAdsTimer(), "switchAdsTimer");
}

void ZumtekoAds::adjustMoreAppsButton(int position) {
  Object* button = buttonMoreApps.get();
  if (!button) return;
  // Both frames go off first, so at most the one matching the new corner is on afterwards.
  if (SpriteRenderer* frame = spriteRenderBottomFrame.get()) frame->setEnabled(false);
  if (SpriteRenderer* frame = spriteRenderTopFrame.get()) frame->setEnabled(false);
  Camera* camera = Camera::main();
  // Relies on the four corners being numbered 0 to 3 without gaps. An unknown corner, or no
  // camera, leaves the button's x and y alone and sets z to 0.
  bool known = position >= BOTTOM_RIGHT && position <= TOP_LEFT;
  if (!known || !camera) {
    if (known) Log::warning("ZumtekoAds '" + object().name() + "': no main camera to place the button by");
    Vec3 p = button->transform().position();
    button->transform().setPosition({p.x, p.y, 0});
    return;
  }
  // The corners of the picture: at some screen shapes the camera leaves bars, and a button there is not drawn.
  Vec3 topRight = camera->screenToWorld(camera->viewportToScreen({1, 1}));
  Vec3 bottomLeft = camera->screenToWorld(camera->viewportToScreen({0, 0}));
  bool right = position == BOTTOM_RIGHT || position == TOP_RIGHT;
  bool top = position == TOP_RIGHT || position == TOP_LEFT;
  // Margins point inwards: a right edge at x = 5 with marginX 0.8 puts the button at 4.2, a bottom
  // edge at y = -3 with marginY 0.72 at -2.28.
  float x = right ? topRight.x - marginX : bottomLeft.x + marginX;
  float y = top ? topRight.y - marginY : bottomLeft.y + marginY;
  if (SpriteRenderer* frame = (top ? spriteRenderTopFrame : spriteRenderBottomFrame).get()) frame->setEnabled(true);
  button->transform().setPosition({x, y, 0});
}

void ZumtekoAds::show() {
  if (Object* button = buttonMoreApps.get(); button && isNetworkAvailable && !spritesIcons.empty())
    button->setActive(true);
}

void ZumtekoAds::hide() {
  if (Object* button = buttonMoreApps.get()) button->setActive(false);
}

void ZumtekoAds::forceToDontDestroyOnLoad() {
  object().setParent(nullptr, true);
  // Tells the onCreate of the next panel to hand its place to this one.
  isforceToDontDestroyOnLoad = true;
  world().keepAcrossLoads(object());
}

void ZumtekoAds::openMoreApps() {
  // Holds the icon still while the gate is up, so the app shown stays the one that was pressed.
  stopRoutine("switchAdsTimer");
  if (appIndex < 0 || appIndex >= static_cast<int>(stringAppPackages.size())) return;
  // A copy, since the list may be rebuilt before the gate is answered. Slots past the offers are
  // empty and open nothing.
  const std::string package = stringAppPackages[static_cast<std::size_t>(appIndex)];
  if (package.empty()) return;
  const std::string store = DeploymentSettings::global().getString("store_url");
  std::string url = store + STORE_DETAILS_PATH + "?id=" + OfferList::urlEncode(package) + STORE_REFERRER;
  behindGate(std::move(url), [package] {
    const std::string name = OfferList::lastField(package);
    Analytics::customEvent("zumtekoAds", {{"moreApps", name}});
  });
}

void ZumtekoAds::openFirebaseAdmob() {
  std::string url = DeploymentSettings::global().getString("ads_document_url");
  if (url.empty()) return;
  // With no callback, opening the document reports no analytics event.
  behindGate(std::move(url), nullptr);
}

// Uses the panel's own gate, else the main model's; with neither it refuses and just resumes the
// rotation.
void ZumtekoAds::behindGate(std::string url, std::function<void()> onOpened) {
  ParentalControl* gate = parentalControl.get();
  if (!gate && MainModel::instance) gate = MainModel::instance->parentalControl.get();
  if (!gate) {
    // Leaving the app is an adult's action: without the gate nothing opens.
    Log::warning("ZumtekoAds '" + object().name() + "': no parental gate, so nothing is opened");
    startRotation();
    return;
  }
  Handle<ZumtekoAds> self(this);
  gate->guard(
      [self, url, onOpened] {
        // onOpened runs only if the URL really opened. The opening does not depend on the panel
        // still existing; restarting the rotation does.
        if (openUrl(url) && onOpened) onOpened();
        if (ZumtekoAds* panel = self.get()) panel->startRotation();
      },
      [self] {
        if (ZumtekoAds* panel = self.get()) panel->startRotation();
      });
}

}  // namespace vb::Model
