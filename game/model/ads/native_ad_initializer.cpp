/*
 * Loads a native ad and puts it into a panel's views once the loading screen allows it. Results
 * arrive on the SDK's thread, are posted to the main thread and count only if they belong to the
 * latest request. A success stores the ad and raises nativeLoaded; onUpdate later takes that flag
 * down, fills the panel and shows it. A failure drops the ad and retries after a back-off, while a
 * success starts no further request by itself.
 */
#include "game/model/ads/native_ad_initializer.h"

#include "engine/core/log.h"
#include "engine/platform/ads/ads_sdk.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/model/ads/admob.h"

namespace vb::Model {

NativeAdInitializer* NativeAdInitializer::instance = nullptr;
bool NativeAdInitializer::nativeLoaded = false;
std::function<bool()> NativeAdInitializer::loadingScreenAllows;

namespace {
// Shared by all instances, so a new component never reuses a number and late events of an earlier
// one's requests do not match.
int nextGeneration = 0;

// Hands an SDK event to the main thread (runs on the SDK's thread).
void onMainThread(std::function<void(NativeAdInitializer&)> fn) {
  MainThreadQueue::global().post([fn = std::move(fn)] {
    // The instance is looked up when the posted function runs, not when the event arrives, so an
    // event that outlives the component is dropped.
    if (NativeAdInitializer::instance) fn(*NativeAdInitializer::instance);
  });
}

// Puts an ad image into a raw-image view: an asset file through the sprite cache, else decoded bytes.
void showImage(UIRawImage& view, const AdImage& image) {
  // Cleared first, so that an image that fails to load does not leave the previous ad's picture in
  // the view.
  view.texture.reset();
  view.uvRect = {0, 0, 1, 1};
  if (!image.assetPath.empty()) {
    if (auto sprite = SpriteCache::global().load(image.assetPath); sprite && sprite->texture) {
      view.texture = sprite->texture;
      float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
      // Empty sizes keep the full 0 to 1 range and avoid a division by zero. Otherwise y is
      // flipped: a sprite 64 high at the top of a texture 256 high starts at 1 - 64 / 256 = 0.75.
      if (w > 0 && h > 0 && sprite->rect.w > 0 && sprite->rect.h > 0)
        view.uvRect = {sprite->rect.x / w, 1 - (sprite->rect.y + sprite->rect.h) / h, sprite->rect.w / w,
                       sprite->rect.h / h};
    }
  } else if (!image.bytes.empty()) {
    view.texture = Texture::fromEncoded(image.bytes);
  }
}
}  // namespace

VB_REFLECT(NativeAdInitializer) {
  r.field("adNativePanel", &NativeAdInitializer::adNativePanel)
      .field("adIcon", &NativeAdInitializer::adIcon)
      .field("adChoices", &NativeAdInitializer::adChoices)
      .field("adHeadLine", &NativeAdInitializer::adHeadLine)
      .field("adCallToAction", &NativeAdInitializer::adCallToAction)
      .field("adAdvertiser", &NativeAdInitializer::adAdvertiser)
      .field("bodyText", &NativeAdInitializer::bodyText)
      .method("RequestNativeAd", &NativeAdInitializer::RequestNativeAd);
}

void NativeAdInitializer::onCreate() {
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  if (!object().parent()) world().keepAcrossLoads(object());
  setPanel(false);
}

void NativeAdInitializer::onDestroy() {
  // A rejected duplicate leaves here, so it touches neither the shared pointer nor an ad.
  if (instance != this) return;
  instance = nullptr;
  if (nativeAd) nativeAd->destroy();
}

void NativeAdInitializer::onStart() {
  if (instance != this) return;
  retry.loadSettings();
  AdsSdk::global().initialize({});
  RequestNativeAd();
}

void NativeAdInitializer::RequestNativeAd() {
  // One request at a time: a call during a load or a back-off wait is ignored, not queued.
  if (requesting || retryWaiting_) return;
  Log::info("SOLICITUD DE NATIVO");
  // The listeners capture this number by value and compare it with generation_ on the main thread.
  int generation = generation_ = ++nextGeneration;
  NativeAdListener listener;
  listener.loaded = [generation](std::shared_ptr<NativeAd> ad) {
    onMainThread([generation, ad](NativeAdInitializer& n) {
      if (n.generation_ == generation) n.onLoaded(ad);
    });
  };
  listener.failedToLoad = [generation](const std::string& message) {
    onMainThread([generation, message](NativeAdInitializer& n) {
      if (n.generation_ == generation) n.onFailed(message);
    });
  };
  loader_ = AdsSdk::global().createNativeAdLoader(DeploymentSettings::global().getString("admob_android_native_id"),
                                                  std::move(listener));
  requesting = true;
  // Tagged like every other request of a children's game.
  loader_->load(Admob::newAdRequest());
}

void NativeAdInitializer::onLoaded(std::shared_ptr<NativeAd> ad) {
  requesting = false;
  retry.succeeded();
  Log::info("Unified Native ad loaded.");
  // The ad being replaced is released, but if the same object is delivered again it must survive,
  // since it is stored again below.
  if (nativeAd && nativeAd != ad) nativeAd->destroy();
  nativeAd = std::move(ad);
  nativeLoaded = true;
  Log::info("EXITO CARGANDO EL NATIVO");
}

void NativeAdInitializer::onFailed(const std::string& message) {
  requesting = false;
  nativeLoaded = false;
  // The ad of an earlier success goes as well, so fillPanel has no source until another load
  // succeeds.
  if (nativeAd) nativeAd->destroy();
  nativeAd.reset();
  Log::info("ERROR CARGANDO EL NATIVO");
  Log::info("Native ad failed to load: " + message);
  retryWaiting_ = true;
  startRoutine(retryNativeAd(static_cast<float>(retry.failed())), "retryNativeAd");
}

Routine NativeAdInitializer::retryNativeAd(float seconds) {
  co_await wait(seconds);
  // Must be lowered before the call, or RequestNativeAd would return at its first test and the
  // retries would end.
  retryWaiting_ = false;
  RequestNativeAd();
}

// The order of the tests sets the priority. An interstitial hides the panel whatever else holds;
// with no fresh ad the panel is left alone, so an ad already filled in stays visible; a fresh ad
// waits behind a hidden panel until the loading screen agrees. An unset loadingScreenAllows counts
// as a refusal.
void NativeAdInitializer::onUpdate() {
  if (instance != this) return;
  if (Admob::showingInterstitial) {
    setPanel(false);
  } else if (!nativeLoaded) {
    // the panel keeps what it shows
  } else if (loadingScreenAllows && loadingScreenAllows()) {
    // Taken down at once so that each loaded ad fills the panel a single time, not on every frame.
    nativeLoaded = false;
    fillPanel();
    setPanel(true);
  } else {
    setPanel(false);
  }
}

// Views that are not assigned are skipped; each one filled is also registered with the ad as the
// view of that asset.
void NativeAdInitializer::fillPanel() {
  if (!nativeAd) return;
  NativeAd& ad = *nativeAd;
  if (UIRawImage* view = adIcon.get()) {
    showImage(*view, ad.icon());
    ad.registerView(NativeAsset::Icon, view);
  }
  if (UIRawImage* view = adChoices.get()) {
    showImage(*view, ad.adChoicesLogo());
    ad.registerView(NativeAsset::AdChoices, view);
  }
  const std::pair<Handle<UIText>*, NativeAsset> texts[] = {{&adHeadLine, NativeAsset::Headline},
                                                           {&adCallToAction, NativeAsset::CallToAction},
                                                           {&adAdvertiser, NativeAsset::Advertiser},
                                                           {&bodyText, NativeAsset::Body}};
  for (const auto& [handle, asset] : texts) {
    UIText* view = handle->get();
    if (!view) continue;
    switch (asset) {
      case NativeAsset::Headline:
        view->text = ad.headline();
        break;
      case NativeAsset::CallToAction:
        view->text = ad.callToAction();
        break;
      case NativeAsset::Advertiser:
        view->text = ad.advertiser();
        break;
      default:
        view->text = ad.body();
        break;
    }
    ad.registerView(asset, view);
  }
}

void NativeAdInitializer::setPanel(bool shown) {
  // onUpdate asks for this nearly every frame, so setActive is called only when the state really
  // changes.
  if (Object* panel = adNativePanel.get(); panel && panel->activeSelf() != shown) panel->setActive(shown);
}

}  // namespace vb::Model
