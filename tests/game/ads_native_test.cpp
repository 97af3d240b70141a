// The native ad on the loading screen's panel: one request at a time, an ad
// that waits for the loading screen, and the panel an interstitial hides.
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/game/ads_fixture.h"

namespace vb::test {
namespace {

using Model::NativeAdInitializer;

class AdsNativeTest : public AdsTest {
 protected:
  // The panel with its six views, and the component that fills it.
  NativeAdInitializer& build() {
    panel = world.createObject("NativeAdPanel");
    auto raw = [&](const char* name) { return world.createObject(name, panel)->addComponent<UIRawImage>(); };
    auto text = [&](const char* name) { return world.createObject(name, panel)->addComponent<UIText>(); };
    // Fields first, creation at activation, as a scene file does it.
    Object* holder = world.createObject("NativeAdInitializer");
    holder->setActive(false);
    NativeAdInitializer* n = holder->addComponent<NativeAdInitializer>();
    n->adNativePanel = panel;
    n->adIcon = raw("Icon");
    n->adChoices = raw("Choices");
    n->adHeadLine = text("Headline");
    n->adCallToAction = text("CallToAction");
    n->adAdvertiser = text("Advertiser");
    n->bodyText = text("Body");
    holder->setActive(true);
    return *n;
  }
  Object* panel = nullptr;
};

TEST_F(AdsNativeTest, AnAdThatLoadsOutsideALoadingScreenWaitsForTheNextOne) {
  NativeAdInitializer& native = build();
  EXPECT_FALSE(panel->activeSelf()) << "hidden at creation";
  run(0.2);
  EXPECT_TRUE(NativeAdInitializer::nativeLoaded);
  EXPECT_FALSE(panel->activeSelf()) << "no loading screen: the panel stays hidden";
  run(1);
  EXPECT_TRUE(NativeAdInitializer::nativeLoaded) << "still waiting";

  // A loading screen comes and shows its progress bar.
  auto* screen = world.createObject("GameLoadingScreen")->addComponent<GameLoadingScreen>();
  screen->BarProgressAnim(true);
  run(0.05);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(NativeAdInitializer::nativeLoaded) << "each ad is shown once";
  EXPECT_EQ(native.adHeadLine->text, "Rainbow Paint");
  EXPECT_EQ(native.bodyText->text, "Colour the unicorn.");
  EXPECT_EQ(native.adAdvertiser->text, "Velbrooke Studio");
  EXPECT_EQ(native.adCallToAction->text, "Play");
  ASSERT_NE(native.adIcon->texture, nullptr);
  EXPECT_GT(native.adIcon->texture->width(), 0);
  EXPECT_NE(native.adChoices->texture, nullptr);

  screen->BarProgressAnim(false);
  run(0.05);
  EXPECT_TRUE(panel->activeSelf()) << "a shown ad stays until a fresh one waits or an interstitial comes";
  Model::Admob::showingInterstitial = true;
  run(0.05);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdsNativeTest, OneRequestInFlightAtATime) {
  settings(R"({"ads_desktop_latency_seconds": 3})");
  NativeAdInitializer& native = build();
  run(0.1);
  for (int i = 0; i < 4; ++i) native.RequestNativeAd();  // the home button, the hub, the loading screen
  run(1);
  EXPECT_EQ(requests(AdKind::Native), 1);
  run(2.5);
  EXPECT_TRUE(NativeAdInitializer::nativeLoaded);
  native.RequestNativeAd();
  EXPECT_EQ(requests(AdKind::Native), 2) << "a loaded ad does not block the next request";
}

TEST_F(AdsNativeTest, ALaterInitializerRemovesItself) {
  NativeAdInitializer& first = build();
  Object* second = world.createObject("Second");
  second->addComponent<NativeAdInitializer>();
  run(0.1);
  EXPECT_EQ(NativeAdInitializer::instance, &first);
  EXPECT_EQ(world.find("Second"), nullptr);
  EXPECT_EQ(requests(AdKind::Native), 1);
}

}  // namespace
}  // namespace vb::test
