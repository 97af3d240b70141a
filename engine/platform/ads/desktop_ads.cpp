/*
 * Plays the part of a mobile ads SDK on the desktop, with creatives from a house inventory. A load
 * is decided at once by decide(), but its result goes into pending_ as a function with a due time.
 * update() advances the clock, takes out the functions that are due and has the SDK thread run
 * them while the caller waits. That wait is what lets listeners and main-thread code share the
 * queue and the ad objects without a lock around them, so events arrive only while update() is
 * being called.
 */
#include "engine/platform/ads/desktop_ads.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/deployment_settings.h"

namespace vb {

namespace {
constexpr const char* kDefaultInventory = "ads/house_ads.json";

// The enum value is the index into nextCreative_, so that array needs a slot for each kind.
std::size_t kindIndex(AdKind kind) { return static_cast<std::size_t>(kind); }

// A missing key is allowed and adds nothing. On a bad entry the earlier ones are already in out,
// so callers should pass a scratch object.
bool readStrings(const nlohmann::json& doc, const char* key, std::vector<std::string>& out, std::string& error) {
  if (!doc.contains(key)) return true;
  const auto& list = doc[key];
  if (!list.is_array()) {
    error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  for (const auto& item : list) {
    if (!item.is_string() || item.get<std::string>().empty()) {
      error = std::string("\"") + key + "\" holds an entry that is not a file name";
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}
}  // namespace

// Builds into a local object and moves it to out at the end, so a failed parse leaves out as it
// was. Every list is optional: {"banners": ["a.png"]} gives one banner and no other ads.
bool HouseAds::parse(const std::string& text, HouseAds& out, std::string& error) {
  nlohmann::json doc;
  if (!parseJsonText(text, doc, error)) return false;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  HouseAds ads;
  if (!readStrings(doc, "banners", ads.banners, error) || !readStrings(doc, "interstitials", ads.interstitials, error))
    return false;
  if (doc.contains("natives")) {
    const auto& list = doc["natives"];
    if (!list.is_array()) {
      error = "\"natives\" is not a list";
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& item = list[i];
      HouseNativeAd ad;
      // Ties each JSON name to the member it fills, so one loop checks and copies all the texts.
      const std::pair<const char*, std::string*> fields[] = {
          {"icon", &ad.icon}, {"adChoices", &ad.adChoices},   {"headline", &ad.headline},
          {"body", &ad.body}, {"advertiser", &ad.advertiser}, {"callToAction", &ad.callToAction}};
      for (const auto& [name, field] : fields) {
        // The tests must keep this order: indexing a const JSON object by a key it lacks is
        // undefined, so contains() comes first. An empty text is accepted here, unlike in the file
        // lists.
        if (!item.is_object() || !item.contains(name) || !item[name].is_string()) {
          error = "native ad " + std::to_string(i) + " has no text \"" + name + "\"";
          return false;
        }
        *field = item[name].get<std::string>();
      }
      ads.natives.push_back(std::move(ad));
    }
  }
  out = std::move(ads);
  return true;
}

// ---- ad objects ------------------------------------------------------------

struct DesktopAdsSdk::Banner : BannerView {
  Banner(DesktopAdsSdk& s, std::string unit, AdSize sz, AdPosition pos, BannerListener l)
      : sdk(s), adUnit(std::move(unit)), viewSize(sz), position(pos), listener(std::move(l)) {}

  void load(const AdRequest& request) override {
    if (destroyed) return;
    // The outcome and the creative's file name are fixed now and copied into the function, so a
    // later setInventory() does not change a load under way.
    Outcome outcome = sdk.decide(AdKind::Banner, adUnit, request);
    // Each load takes a new id, which makes older results stale. If load() is called twice before
    // the first result is due, that result finds id 1 against loadId 2 and raises no event.
    std::uint64_t id = ++loadId;
    std::string creative = outcome.filled ? sdk.inventory().banners[outcome.creative] : std::string();
    sdk.schedule(outcome.delay, [weak = self, id, outcome, creative] {
      auto banner = weak.lock();
      if (!banner || banner->destroyed || banner->loadId != id) return;
      if (outcome.filled) {
        banner->image = creative;
        banner->loaded = true;
        if (banner->listener.loaded) banner->listener.loaded();
      } else if (banner->listener.failedToLoad) {
        banner->listener.failedToLoad(outcome.error);
      }
    });
  }
  // Only sets a flag that screenState() reads; hiding neither cancels a load nor drops the ad.
  void show() override { visible = true; }
  void hide() override { visible = false; }
  // The flag silences results still pending; the next update() removes the entry from the SDK's
  // list.
  void destroy() override {
    destroyed = true;
    visible = false;
  }
  bool isLoaded() const override { return loaded && !destroyed; }
  AdSize size() const override { return viewSize; }

  DesktopAdsSdk& sdk;
  std::string adUnit;
  AdSize viewSize;
  AdPosition position;
  BannerListener listener;
  // Set by createBanner() right after construction. It is weak so that a pending load does not
  // keep a dropped view alive.
  std::weak_ptr<Banner> self;
  std::atomic<bool> loaded{false}, destroyed{false};
  std::atomic<std::uint64_t> loadId{0};
  bool visible = true;  // a new view shows its ad as soon as it arrives, as on a phone
  std::string image;    // written on the SDK thread while the main thread waits for it
};

struct DesktopAdsSdk::Interstitial : InterstitialAd {
  Interstitial(DesktopAdsSdk& s, std::string unit, InterstitialListener l)
      : sdk(s), adUnit(std::move(unit)), listener(std::move(l)) {}

  void load(const AdRequest& request) override {
    // shown is never reset, so an interstitial that has been on screen cannot be loaded again; the
    // game has to create a new one.
    if (destroyed || shown) return;
    Outcome outcome = sdk.decide(AdKind::Interstitial, adUnit, request);
    std::uint64_t id = ++loadId;
    std::string creative = outcome.filled ? sdk.inventory().interstitials[outcome.creative] : std::string();
    sdk.schedule(outcome.delay, [weak = self, id, outcome, creative] {
      auto ad = weak.lock();
      if (!ad || ad->destroyed || ad->loadId != id) return;
      if (outcome.filled) {
        ad->image = creative;
        ad->loaded = true;
        if (ad->listener.loaded) ad->listener.loaded();
      } else if (ad->listener.failedToLoad) {
        ad->listener.failedToLoad(outcome.error);
      }
    });
  }
  bool isLoaded() const override { return loaded && !destroyed && !shown; }
  void show() override {
    // Hands over a shared pointer, so the ad lives on while it is on screen even if the game drops
    // its own.
    if (isLoaded()) sdk.showInterstitial(self.lock());
  }
  // Also takes the ad off the screen if it is the one showing, which frees the place for another.
  // No closed event follows.
  void destroy() override {
    destroyed = true;
    loaded = false;
    if (sdk.shownInterstitial_.get() == this) sdk.shownInterstitial_.reset();
  }

  DesktopAdsSdk& sdk;
  std::string adUnit;
  InterstitialListener listener;
  std::weak_ptr<Interstitial> self;
  std::atomic<bool> loaded{false}, destroyed{false};
  std::atomic<std::uint64_t> loadId{0};
  bool shown = false;
  std::string image;
};

struct DesktopAdsSdk::Rewarded : RewardedVideo {
  explicit Rewarded(DesktopAdsSdk& s) : sdk(s) {}

  void setListener(RewardedVideoListener l) override { listener = std::move(l); }
  void load(const AdRequest& request, const std::string& adUnit) override {
    Outcome outcome = sdk.decide(AdKind::RewardedVideo, adUnit, request);
    // Capturing this is enough because the SDK owns this object through rewarded_. There is no
    // load id here, so each load gets its own answer.
    sdk.schedule(outcome.delay, [this, outcome] {
      if (outcome.filled) {
        loaded = true;
        if (listener.loaded) listener.loaded();
      } else if (listener.failedToLoad) {
        listener.failedToLoad(outcome.error);
      }
    });
  }
  bool isLoaded() const override { return loaded; }
  // House inventories hold no videos; a loaded one (a test inventory) pays out and closes at once.
  void show() override {
    if (!loaded) return;
    // Cleared before the events are queued, so a second show() cannot pay out twice for one load.
    loaded = false;
    sdk.schedule(0, [this] {
      if (listener.rewarded) listener.rewarded("reward", 1);
      if (listener.closed) listener.closed();
    });
  }

  DesktopAdsSdk& sdk;
  RewardedVideoListener listener;
  std::atomic<bool> loaded{false};
};

struct DesktopAdsSdk::Native : NativeAd {
  explicit Native(HouseNativeAd c) : creative(std::move(c)) {}
  // House creatives are asset files, so the bytes stay empty.
  AdImage icon() const override { return {creative.icon, {}}; }
  AdImage adChoicesLogo() const override { return {creative.adChoices, {}}; }
  std::string headline() const override { return creative.headline; }
  std::string body() const override { return creative.body; }
  std::string advertiser() const override { return creative.advertiser; }
  std::string callToAction() const override { return creative.callToAction; }
  // The views are only recorded; nothing here reports impressions or clicks.
  void registerView(NativeAsset asset, const void* view) override { views.emplace_back(asset, view); }
  void destroy() override { views.clear(); }

  HouseNativeAd creative;
  std::vector<std::pair<NativeAsset, const void*>> views;
};

struct DesktopAdsSdk::Loader : NativeAdLoader {
  Loader(DesktopAdsSdk& s, std::string unit, NativeAdListener l)
      : sdk(s), adUnit(std::move(unit)), listener(std::make_shared<NativeAdListener>(std::move(l))) {}

  // The event arrives even when the game has let go of the loader.
  void load(const AdRequest& request) override {
    Outcome outcome = sdk.decide(AdKind::Native, adUnit, request);
    // An unfilled outcome has no valid creative index, so the inventory is read only when filled.
    HouseNativeAd creative = outcome.filled ? sdk.inventory().natives[outcome.creative] : HouseNativeAd{};
    // Loads do not replace one another here: two calls give two events, and each filled one makes
    // a new ad with its own copy of the creative.
    sdk.schedule(outcome.delay, [l = listener, outcome, creative] {
      if (outcome.filled) {
        if (l->loaded) l->loaded(std::make_shared<Native>(creative));
      } else if (l->failedToLoad) {
        l->failedToLoad(outcome.error);
      }
    });
  }

  DesktopAdsSdk& sdk;
  std::string adUnit;
  std::shared_ptr<NativeAdListener> listener;
};

// ---- the SDK ---------------------------------------------------------------

DesktopAdsSdk::DesktopAdsSdk(const DeploymentSettings& settings) : settings_(settings) {
  rewarded_ = std::make_unique<Rewarded>(*this);
  // Started in the constructor body, when all members exist, because the loop uses the mutex and
  // the condition variables at once.
  thread_ = std::thread([this] { sdkThreadLoop(); });
}

DesktopAdsSdk::DesktopAdsSdk() : DesktopAdsSdk(DeploymentSettings::global()) {}

DesktopAdsSdk::~DesktopAdsSdk() {
  {
    // Setting the flag under the mutex keeps the thread from missing the wake-up between testing
    // its condition and going to sleep. Functions still in pending_ are dropped without running.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void DesktopAdsSdk::initialize(std::function<void()> onComplete) {
  // The callback goes through the queue, so it runs in the next update() and not inside this call.
  // Calling an empty function would throw, hence the test.
  if (onComplete) schedule(0, std::move(onComplete));
}

std::shared_ptr<BannerView> DesktopAdsSdk::createBanner(const std::string& adUnit, AdSize size, AdPosition position,
                                                        BannerListener listener) {
  auto banner = std::make_shared<Banner>(*this, adUnit, size, position, std::move(listener));
  banner->self = banner;
  // The SDK keeps only a weak reference: the game owns the view, and letting go of it takes the
  // banner off the screen.
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> DesktopAdsSdk::createInterstitial(const std::string& adUnit,
                                                                  InterstitialListener listener) {
  auto ad = std::make_shared<Interstitial>(*this, adUnit, std::move(listener));
  ad->self = ad;
  return ad;
}

RewardedVideo& DesktopAdsSdk::rewardedVideo() { return *rewarded_; }

std::shared_ptr<NativeAdLoader> DesktopAdsSdk::createNativeAdLoader(const std::string& adUnit,
                                                                    NativeAdListener listener) {
  return std::make_shared<Loader>(*this, adUnit, std::move(listener));
}

AdSize DesktopAdsSdk::anchoredAdaptiveBannerSize(int width) const {
  if (width <= 0) return {};
  // An eighth of the width, held between 50 and 90: width 320 gives 40 and so 50, 600 gives 75,
  // 800 gives 100 and so 90.
  return {width, std::clamp(width / 8, 50, 90)};
}

// Records the request, then settles it in a fixed order: the error forced by the settings, a
// missing ad unit, an empty inventory, the fill draw. The delay is set before any of these, so
// failures arrive as late as ads do.
DesktopAdsSdk::Outcome DesktopAdsSdk::decide(AdKind kind, const std::string& adUnit, const AdRequest& request) {
  requests_.push_back({kind, adUnit, request});
  if (!request.isChildDirected())
    Log::warning(std::string("ads: a ") + adKindName(kind) + " request is not tagged child-directed");
  Outcome outcome;
  outcome.delay = std::max(0.0, settings_.getNumber("ads_desktop_latency_seconds", 0.5));
  std::string error = settings_.getString("ads_desktop_error");
  if (!error.empty()) {
    outcome.error = error;
    return outcome;
  }
  if (adUnit.empty()) {
    outcome.error = "No ad unit";
    return outcome;
  }
  double fill = std::clamp(settings_.getNumber("ads_desktop_fill_rate", 1.0), 0.0, 1.0);
  const HouseAds& ads = inventory();
  // Rewarded videos count as zero creatives, so they get "No fill" unless an earlier check gives
  // another error.
  std::size_t count = kind == AdKind::Banner         ? ads.banners.size()
                      : kind == AdKind::Interstitial ? ads.interstitials.size()
                      : kind == AdKind::Native       ? ads.natives.size()
                                                     : 0;
  // Testing the count first avoids using up a random draw when there is nothing to show, and keeps
  // the modulo below from dividing by zero.
  if (count == 0 || !drawFill(fill)) {
    outcome.error = "No fill";
    return outcome;
  }
  outcome.filled = true;
  // Creatives take turns per kind: with three banners, filled loads get 0, 1, 2, 0. Unfilled loads
  // do not move the turn.
  outcome.creative = nextCreative_[kindIndex(kind)]++ % count;
  return outcome;
}

bool DesktopAdsSdk::drawFill(double fill) {
  // Only a share between none and all needs a draw; so the default settings leave the game's draws alone.
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  // The run's one seeded source, so --seed replays the fills too. Loads come from the
  // main thread, or from listeners on the SDK thread while update() holds the main one.
  World* world = World::currentOrNull();
  if (!world) {
    Log::error("ads: no world is running to give the random draw for fill rate " + std::to_string(fill) +
               "; the load goes unfilled");
    return false;
  }
  // With a fill rate of 0.25, a draw of 0.1 fills the load and 0.6 does not.
  return static_cast<double>(world->random().value()) < fill;
}

const HouseAds& DesktopAdsSdk::inventory() {
  if (inventoryLoaded_) return inventory_;
  // Set before reading, so a missing or broken file is logged once and not tried again on every
  // load. The inventory then stays empty.
  inventoryLoaded_ = true;
  std::string file = settings_.getString("ads_desktop_inventory", kDefaultInventory);
  std::string text, error;
  if (!readTextFile(assetPath(file), text, kMaxSettingsFileBytes, &error)) {
    Log::error("ads: cannot read the house-ads inventory " + file + " (" + error + "); every load goes unfilled");
  } else if (!HouseAds::parse(text, inventory_, error)) {
    Log::error("ads: " + file + ": " + error + "; every load goes unfilled");
  }
  return inventory_;
}

// Marks the inventory as loaded, since otherwise the first load would replace it with the file's
// content.
void DesktopAdsSdk::setInventory(HouseAds ads) {
  inventory_ = std::move(ads);
  inventoryLoaded_ = true;
}

// Times count from the last update(): at now_ 10 a delay of 0.5 is due at 10.5, and a delay of 0
// at the next update(). The order number keeps functions with equal times in the order they were
// queued.
void DesktopAdsSdk::schedule(double delay, std::function<void()> fn) {
  pending_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(fn)});
}

void DesktopAdsSdk::showInterstitial(const std::shared_ptr<Interstitial>& ad) {
  // A refused ad is not marked as shown, so it stays loaded and can be tried again later.
  if (!ad || shownInterstitial_) return;  // one full-screen ad at a time
  ad->shown = true;
  shownInterstitial_ = ad;
  interstitialShownAt_ = now_;
  schedule(0, [weak = ad->self] {
    auto shown = weak.lock();
    if (shown && !shown->destroyed && shown->listener.opened) shown->listener.opened();
  });
}

void DesktopAdsSdk::closeInterstitial() {
  if (!shownInterstitial_) return;
  // The local pointer keeps the ad alive to the end of this function. The queued event holds only
  // a weak one, so a game that has dropped the ad gets no closed event.
  auto ad = std::move(shownInterstitial_);
  shownInterstitial_.reset();
  ad->loaded = false;  // an interstitial shows once
  schedule(0, [weak = ad->self] {
    auto closed = weak.lock();
    if (closed && !closed->destroyed && closed->listener.closed) closed->listener.closed();
  });
}

// Tests destroyed itself because such views stay in the list until the next update().
int DesktopAdsSdk::liveBannerViews() const {
  int count = 0;
  for (const auto& weak : banners_)
    if (auto banner = weak.lock(); banner && !banner->destroyed) ++count;
  return count;
}

// Banners come out in creation order, as createBanner() appends and update() removes entries
// without reordering.
AdScreenState DesktopAdsSdk::screenState() const {
  AdScreenState state;
  for (const auto& weak : banners_) {
    auto banner = weak.lock();
    if (banner && !banner->destroyed && banner->visible && banner->loaded)
      state.banners.push_back({banner->image, banner->viewSize, banner->position});
  }
  if (shownInterstitial_) {
    state.interstitialShown = true;
    state.interstitialImage = shownInterstitial_->image;
  }
  return state;
}

void DesktopAdsSdk::update(double now) {
  // Must come first: closing an interstitial and queueing its event both use the new time.
  now_ = now;
  if (shownInterstitial_) {
    double after = settings_.getNumber("ads_desktop_interstitial_close_seconds", 0);
    // A setting of 0 leaves closing to the close button. With 3, an ad shown at 10 closes in the
    // first update() at 13 or later, and its closed event goes out in that same call.
    if (after > 0 && now_ - interstitialShownAt_ >= after) closeInterstitial();
  }
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& weak) {
    auto banner = weak.lock();
    return !banner || banner->destroyed;
  });
  if (pending_.empty()) return;
  std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  std::vector<std::function<void()>> due;
  auto firstLater = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now_; });
  // After the sort the due functions lie at the front, and those due exactly now are included.
  for (auto it = pending_.begin(); it != firstLater; ++it) due.push_back(std::move(it->fn));
  // They leave the queue before they run, because a listener may start another load and so append
  // to pending_. What it adds waits for a later update().
  pending_.erase(pending_.begin(), firstLater);
  if (!due.empty()) runOnSdkThread(std::move(due));
}

bool DesktopAdsSdk::onSdkThread() const { return std::this_thread::get_id() == threadId_.load(); }

// Hands over one batch and sleeps until the SDK thread has finished it. A listener that waits for
// the main thread would therefore block both for good.
void DesktopAdsSdk::runOnSdkThread(std::vector<std::function<void()>> batch) {
  std::unique_lock lock(mutex_);
  batch_ = std::move(batch);
  busy_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return !busy_; });
}

void DesktopAdsSdk::sdkThreadLoop() {
  threadId_ = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || busy_; });
    // Work is tested before stopping, so a batch already handed over is finished before the thread
    // ends.
    if (busy_) {
      auto batch = std::move(batch_);
      batch_.clear();
      // The functions run without the mutex; it guards only the hand-over of the batch and the
      // flags.
      lock.unlock();
      for (auto& fn : batch) {
        // An exception leaving the thread would end the process. Catching it per function also
        // lets the rest of the batch run and busy_ be cleared, which the main thread is waiting
        // for.
        try {
          fn();
        } catch (const std::exception& e) {
          Log::error(std::string("ads: an ad listener failed: ") + e.what());
        }
      }
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    } else if (stopping_) {
      return;
    }
  }
}

}  // namespace vb
