// The cross-promotion panel against a loopback maker server: the offers it
// builds, the icon cache, failed icons, hostile remote values, the parental gate
// in front of the store, and the icon rotation.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/open_url.h"
#include "engine/platform/remote_config/remote_config_client.h"
#include "engine/platform/web.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/cross_promotion/app_icon.h"
#include "game/model/cross_promotion/zumteko_ads.h"
#include "game/model/main_model.h"
#include "game/model/parental_control.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

using Model::AppIcon;
using Model::ParentalControl;
using Model::ZumtekoAds;

// Remote values the test sets; a fetch completes at once, from another thread.
class FakeRemoteConfig : public RemoteConfigClient {
 public:
  // These values stay out of sight until activateFetched() is called; before that getValue()
  // answers from the defaults.
  explicit FakeRemoteConfig(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  // Merges into what is already there: a repeated key takes the new text and other keys keep
  // theirs.
  void setDefaults(const std::map<std::string, RemoteDefault>& defaults) override {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) defaults_[k] = v.text;
  }
  void resetSettingsToDefaults() override {}
  void setSettings(const RemoteConfigSettings&) override {}
  // The callback runs on another thread but has finished when fetch() returns, because the thread
  // is joined. It must therefore not wait for the calling thread. The mutex is not held here, so
  // the callback may call the other methods.
  void fetch(double, FetchCallback onComplete) override {
    std::thread([onComplete] { onComplete(FetchResult::Completed); }).join();
  }
  FetchStatus lastFetchStatus() const override { return FetchStatus::Success; }
  bool activateFetched() override {
    std::lock_guard lock(mutex_);
    active_ = true;
    return true;
  }
  // Looks in three places in order: the remote values if they are active, then the defaults, then
  // an empty result. A key missing from the remote values thus falls back to its default even
  // after activation.
  RemoteValue getValue(const std::string& key) const override {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); active_ && it != values_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
  }

 private:
  // Mutable so that the const getValue() can lock it too.
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_, defaults_;
  bool active_ = false;
};

// The default side of 8 lets a test tell a downloaded icon from a built-in one, which is 2 by 2.
std::vector<unsigned char> pngOf(Color colour, int side = 8) {
  std::vector<unsigned char> out;
  Texture::fromColors(side, side, std::vector<Color>(static_cast<std::size_t>(side * side), colour))->encodePng(out);
  return out;
}

// The maker's server: the probe page, icons by path, and a count of requests per path.
class MakerServer {
 public:
  MakerServer()
      : server_([this](const std::string& path) {
          std::lock_guard lock(mutex_);
          // Counted before the reply is chosen, so requests that end in a 404 are included.
          ++hits_[path];
          // Being offline is played by a page that still answers 200 but lacks the "<html" marker,
          // so the panel has to judge the probe by its content and not by its status.
          if (path == "/") return HttpReply{200, online ? "<html>up</html>" : "down"};
          if (auto it = icons.find(path); it != icons.end()) return HttpReply{200, it->second};
          return HttpReply{404, "no"};
        }) {}
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  std::string host() const { return server_.host(); }
  // The handler reads this map under the mutex but the fixture fills it without, so entries belong
  // in before a panel starts asking for icons.
  std::map<std::string, std::string> icons;
  // Atomic because a test switches it without taking the mutex.
  std::atomic<bool> online{true};

 private:
  std::mutex mutex_;
  std::map<std::string, int> hits_;
  // Declared last so that it is built after the mutex and maps its handler uses, and destroyed
  // before them.
  LoopbackServer server_;
};

// Sets up a panel in a small world with its own data folder, a loopback server in the maker's
// place and an opener that only records addresses. Much of what the panel uses is global, so the
// constructor sets it and the destructor puts it back. Tests usually call makePanel(), then
// loaded(), and then look at offered() and the icons.
class XpromoPanelTest : public ::testing::Test {
 protected:
  XpromoPanelTest() {
    // The folder is named after the running test, so tests do not see each other's icon cache.
    // Removing it first clears anything an interrupted run left behind.
    folder = std::filesystem::temp_directory_path() /
             ("vb_xpromo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    DataFolder::setPath(folder.string());
    auto png = pngOf(Color{1, 0.5f, 0.8f, 1});
    server.icons["/assets/api/com.maker.unicorn.png"] = std::string(png.begin(), png.end());
    // Begins with the PNG signature and is served with status 200, so the download succeeds and
    // the failure comes only when the image is decoded.
    server.icons["/assets/api/com.maker.broken.png"] = "\x89PNG\r\n\x1a\n but not really an image at all.....";
    // Needed before the first request, since the server is on the loopback address; the destructor
    // turns it off again.
    Web::global().setAllowInsecureLoopback(true);
    std::string apps;
    for (int i = 0; i < 19; ++i) apps += std::string(i ? ", " : "") + "\"com.maker.app" + std::to_string(i) + "\"";
    // The 19 apps have indexes 0 to 18, and entry "n.3" means com.maker.app3. Two of them are
    // never offered: app2 is the game itself and app4 counts as installed.
    EXPECT_TRUE(DeploymentSettings::global().merge(
        R"({"maker_host": ")" + server.host() + R"(", "network_probe_url": ")" + server.host() +
            R"(/", "network_probe_marker": "<html", "network_probe_timeout_seconds": 2,
            "store_url": "https://store.test", "package_id": "com.maker.app2",
            "installed_packages": ["com.maker.app4"], "maker_package_prefix": "com.maker.",
            "maker_apps": [)" +
            apps + "]}",
        "test"));
    world.addSystem<MainThreadQueueSystem>();
    Screen::set(800, 600, 1);
    Object* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    // Half the view's height is 5, so at 800 by 600 half its width is 5 * 800 / 600 = 6.67. The
    // bottom right corner is then at (6.67, -5).
    cam->addComponent<Camera>()->orthographicSize = 5;
    // Records each address and reports success, so no browser starts. The function captures this
    // fixture, which is why the destructor must restore the old opener.
    oldOpener = setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Analytics::clearRecent();
    // Statics outlive a test; a leftover instance would make the next panel treat itself as a
    // duplicate.
    ZumtekoAds::instance = nullptr;
    ZumtekoAds::isforceToDontDestroyOnLoad = false;
  }
  // Pending destroys are carried out first, while the settings and the remote client are still in
  // place. Objects that remain go later, with the world member, after this body has run.
  ~XpromoPanelTest() override {
    world.flushDestroys();
    ZumtekoAds::instance = nullptr;
    RemoteConfigClient::setGlobal(nullptr);
    setUrlOpener(oldOpener);
    DeploymentSettings::global().clear();
    Web::global().setAllowInsecureLoopback(false);
    DataFolder::setPath({});
    std::filesystem::remove_all(folder);
  }

  // A panel as its template builds it, reading this remote value for "ads_zk_apps".
  ZumtekoAds* makePanel(const std::string& remoteValue, bool loadOnStart = true, Object* parent = nullptr) {
    RemoteConfigClient::setGlobal(std::make_unique<FakeRemoteConfig>(
        std::map<std::string, std::string>{{ZumtekoAds::FIREBASE_KEY_ZUMTEKO_APPS, remoteValue}}));
    Object* o = world.createObject("ZumtekoAds", parent);
    // The object stays inactive while its children and fields are wired, so the panel first
    // becomes active with its references set.
    o->setActive(false);
    Object* button = world.createObject("ButtonMoreApps", o);
    image = world.createObject("Icon", button)->addComponent<SpriteRenderer>();
    topFrame = world.createObject("TopFrame", button)->addComponent<SpriteRenderer>();
    bottomFrame = world.createObject("BottomFrame", button)->addComponent<SpriteRenderer>();
    auto* panel = o->addComponent<ZumtekoAds>();
    panel->loadOnStart = loadOnStart;
    panel->buttonMoreApps = button;
    panel->imageAppPanel = image;
    panel->spriteRenderTopFrame = topFrame;
    panel->spriteRenderBottomFrame = bottomFrame;
    builtIn.clear();
    for (int i = 0; i < 19; ++i) {
      // Each built-in icon is also kept in builtIn, so tests can compare sprites by pointer. Index
      // i belongs to the app at index i.
      builtIn.push_back(AppIcon::sprite(Texture::fromColors(2, 2, std::vector<Color>(4, Color::white())), "b"));
      panel->spritesAppIcons.push_back(builtIn.back());
    }
    o->setActive(true);
    return panel;
  }
  // Sleeps between frames because downloads need real time, not game time. The default of 5 allows
  // 1000 rounds of at least 5 ms, about 5 s of real time but nearly 17 s of game time. The
  // condition is evaluated once more for the result.
  bool runUntil(const std::function<bool()>& done, float seconds = 5) {
    for (int i = 0; i < seconds * 200 && !done(); ++i) {
      world.runFrame(1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Runs frames until the list the panel starts with has been built.
  bool loaded(ZumtekoAds* panel) {
    // One frame first, so the loading routine can start; without it the wait below could end at
    // once because the routine was not yet running.
    world.runFrame(1 / 60.0f);
    return runUntil([panel] { return !panel->isRoutineRunning("loadMoreAppsFirebase"); });
  }
  // Leaves out empty slots, so the result has just the packages on offer, in list order.
  std::vector<std::string> offered(const ZumtekoAds* panel) const {
    std::vector<std::string> out;
    for (const auto& p : panel->stringAppPackages)
      if (!p.empty()) out.push_back(p);
    return out;
  }
  // A gate, with the services root holding it as the scene wires it.
  ParentalControl* makeGate() {
    Object* g = world.createObject("gate");
    auto* gate = g->addComponent<ParentalControl>();
    // Starts closed, so a test can tell from activeSelf() that the panel opened it.
    g->setActive(false);
    return gate;
  }
  // Takes the right keys from the gate itself, so the answer fits whatever it asks for.
  void answer(ParentalControl* gate) {
    for (int i = 0; i < 3; ++i) gate->pressKeyUnlockPanel(gate->passBlockPanel[static_cast<std::size_t>(i)]);
  }

  std::filesystem::path folder;
  MakerServer server;
  // Declared after the server and so destroyed before it; the server is still there while the last
  // panels go.
  World world;
  UrlOpener oldOpener;
  std::vector<std::string> opened;
  SpriteRenderer *image = nullptr, *topFrame = nullptr, *bottomFrame = nullptr;
  std::vector<std::shared_ptr<Sprite>> builtIn;
};

// Runs the normal path twice with one cache: the first panel downloads the maker's icon, and the
// second must show it without another request.
TEST_F(XpromoPanelTest, MakerAndBuiltInOffersShowWithTheirIconsAndDownloadsAreCached) {
  ZumtekoAds* panel = makePanel("m.unicorn|n.3");
  EXPECT_FALSE(panel->buttonMoreApps->activeSelf()) << "hidden until the list is built";
  ASSERT_TRUE(loaded(panel));
  EXPECT_TRUE(panel->isNetworkAvailable);
  EXPECT_EQ(offered(panel), (std::vector<std::string>{"com.maker.unicorn", "com.maker.app3"}));
  ASSERT_EQ(panel->spritesIcons.size(), 2u);
  // A width of 8 shows the icon came from the server.
  EXPECT_EQ(panel->spritesIcons[0]->texture->width(), 8);
  EXPECT_EQ(panel->spritesIcons[0]->pixelsPerUnit, 100);
  EXPECT_EQ(panel->spritesIcons[1], builtIn[3]);
  EXPECT_EQ(image->sprite, panel->spritesIcons[0]);
  EXPECT_EQ(server.hits("/assets/api/com.maker.unicorn.png"), 1);
  // A built-in app uses the sprite shipped with the panel, so the server is never asked for it.
  EXPECT_EQ(server.hits("/assets/api/com.maker.app3.png"), 0);

  // Shown in the bottom-right corner with the bottom frame, clear of the banner across the top.
  EXPECT_TRUE(panel->buttonMoreApps->activeSelf());
  Vec3 at = panel->buttonMoreApps->transform().position();
  Vec3 corner = Camera::main()->screenToWorld({800, 0});
  // In numbers, x is 6.67 - 0.8 = 5.87 and y is -5 + 0.72 = -4.28.
  EXPECT_NEAR(at.x, corner.x - 0.8f, 1e-4f);
  EXPECT_NEAR(at.y, corner.y + 0.72f, 1e-4f);
  EXPECT_EQ(at.z, 0);
  EXPECT_FALSE(topFrame->enabled());
  EXPECT_TRUE(bottomFrame->enabled());

  // The cached icon decodes, and the next panel takes it from the cache.
  std::vector<unsigned char> cached;
  ASSERT_TRUE(DataFolder::read(AppIcon::cacheFileName("com.maker.unicorn"), cached));
  EXPECT_NE(AppIcon::decode(cached), nullptr);
  // The first panel has to be gone before the second starts, or the newcomer would give way to the
  // existing instance.
  panel->object().destroy();
  world.flushDestroys();
  panel = makePanel("m.unicorn");
  ASSERT_TRUE(loaded(panel));
  EXPECT_EQ(offered(panel), (std::vector<std::string>{"com.maker.unicorn"}));
  // Still 1 after the second panel, so its icon did not come from the server.
  EXPECT_EQ(server.hits("/assets/api/com.maker.unicorn.png"), 1);
}

// In the first case 2 is the game and 4 is installed, so both are passed over; 1 is offered, and
// "x.0" ends the list before 0 is reached. The other cases leave an empty list.
TEST_F(XpromoPanelTest, TheGameItselfInstalledAppsAndEverythingAfterTheEndAreSkipped) {
  struct Case {
    const char* value;
    std::vector<std::string> offers;
  } cases[] = {
      {"n.2|n.4|n.1|x.0|n.0", {"com.maker.app1"}},
      {"n.2", {}},
      {"n.4|n.2", {}},
  };
  for (const auto& c : cases) {
    ZumtekoAds* panel = makePanel(c.value);
    ASSERT_TRUE(loaded(panel)) << c.value;
    EXPECT_EQ(offered(panel), c.offers) << c.value;
    EXPECT_EQ(panel->spritesIcons.size(), c.offers.size()) << c.value;
    EXPECT_EQ(panel->buttonMoreApps->activeSelf(), !c.offers.empty()) << c.value;
    // An explicit show() must not bring up a button that has no offer behind it.
    panel->show();
    EXPECT_EQ(panel->buttonMoreApps->activeSelf(), !c.offers.empty()) << c.value;
    panel->object().destroy();
    world.flushDestroys();
  }
}

// Mixes an undecodable image, a 404, a built-in icon and a damaged cache file in one list, to show
// that one failure drops only its own offer.
TEST_F(XpromoPanelTest, AFailedDownloadOrDecodeIsNeitherShownNorCached) {
  LogCapture log;
  // A damaged cache file is not trusted either: the icon is downloaded again.
  const char junk[] = "not a png";
  ASSERT_TRUE(DataFolder::write(AppIcon::cacheFileName("com.maker.unicorn"), junk, sizeof junk));
  ZumtekoAds* panel = makePanel("m.broken|m.missing|n.1|m.unicorn");
  ASSERT_TRUE(loaded(panel));
  EXPECT_EQ(offered(panel), (std::vector<std::string>{"com.maker.app1", "com.maker.unicorn"}));
  ASSERT_EQ(panel->spritesIcons.size(), 2u);
  // Packages and icons share an index, so a failed icon must take its package with it. Otherwise a
  // tap on app1's icon would open the store page of another app.
  EXPECT_EQ(panel->stringAppPackages[0], "com.maker.app1") << "icons and packages stay in step";
  EXPECT_EQ(panel->spritesIcons[0], builtIn[1]);
  EXPECT_FALSE(DataFolder::exists(AppIcon::cacheFileName("com.maker.broken")));
  EXPECT_FALSE(DataFolder::exists(AppIcon::cacheFileName("com.maker.missing")));
  // One request: the junk in the cache was rejected and replaced, as the read below confirms.
  EXPECT_EQ(server.hits("/assets/api/com.maker.unicorn.png"), 1);
  std::vector<unsigned char> cached;
  ASSERT_TRUE(DataFolder::read(AppIcon::cacheFileName("com.maker.unicorn"), cached));
  EXPECT_NE(AppIcon::decode(cached), nullptr);
  // The log counts offers by their place in the remote value: 0 is the broken icon and 1 the
  // missing one.
  EXPECT_TRUE(log.has("icon of offer 0 skipped"));
  EXPECT_TRUE(log.has("icon of offer 1 skipped"));

  // An icon too large for the limit is refused before decoding.
  auto big = pngOf(Color::white(), 8);
  // The valid image is padded to one byte over the limit, so its length alone is the reason for
  // the refusal.
  big.resize(AppIcon::MAX_BYTES + 1);
  EXPECT_EQ(AppIcon::decode(big), nullptr);
  auto huge = pngOf(Color::white(), 8);
  // A PNG has 8 signature bytes, then 4 for the chunk length and 4 for its type, so byte 16 is the
  // highest byte of the width. The width becomes 0x7f000008, over two thousand million. The
  // changed byte also breaks the chunk's checksum, yet the reason given is the size.
  huge[16] = 0x7f;  // IHDR width far past the side limit
  std::string reason;
  EXPECT_EQ(AppIcon::decode(huge, &reason), nullptr);
  EXPECT_EQ(reason, "the image size is out of range");
}

// One bad entry discards the whole value, so the good "n.1" after it is not used by itself; the
// default list takes over.
TEST_F(XpromoPanelTest, AHostileRemoteValueKeepsTheDefaultListAndNamesTheKey) {
  LogCapture log;
  ZumtekoAds* panel = makePanel("m.x&id=evil|n.1");
  ASSERT_TRUE(loaded(panel));
  EXPECT_TRUE(log.has("\"ads_zk_apps\""));
  // The default offers built-in entries 0 to 15, less the game itself (2) and the installed app (4).
  std::vector<std::string> expected;
  for (int i = 0; i < 16; ++i)
    if (i != 2 && i != 4) expected.push_back("com.maker.app" + std::to_string(i));
  EXPECT_EQ(offered(panel), expected);
  // Not even the escaped form of the bad name may reach the server.
  EXPECT_EQ(server.hits("/assets/api/com.maker.x%26id%3Devil.png"), 0);
}

// The loading routine still ends when the probe fails, so loaded() succeeds, but with no icons
// built.
TEST_F(XpromoPanelTest, WithoutNetworkThereIsNoListAndTheButtonStaysHidden) {
  server.online = false;
  ZumtekoAds* panel = makePanel("n.1");
  ASSERT_TRUE(loaded(panel));
  EXPECT_FALSE(panel->isNetworkAvailable);
  EXPECT_TRUE(panel->spritesIcons.empty());
  panel->show();
  EXPECT_FALSE(panel->buttonMoreApps->activeSelf());
}

// Follows a tap through the gate: touches and rotation are held while it is open, and both resume
// whether it is answered or closed. Only an answer opens the store page.
TEST_F(XpromoPanelTest, TheStorePageOpensOnlyAfterTheGateIsAnswered) {
  TouchHandlerExtended::Init();
  ParentalControl* gate = makeGate();
  ZumtekoAds* panel = makePanel("m.unicorn|n.3");
  panel->parentalControl = gate;
  ASSERT_TRUE(loaded(panel));

  panel->openMoreApps();
  EXPECT_TRUE(gate->object().activeSelf());
  EXPECT_TRUE(opened.empty()) << "nothing opens before the gate is answered";
  EXPECT_FALSE(TouchHandlerExtended::instance->active) << "the game takes no touches while the gate asks";
  EXPECT_FALSE(panel->isRoutineRunning("switchAdsTimer"));

  answer(gate);
  ASSERT_EQ(opened.size(), 1u);
  // The referrer is encoded as a single parameter: %3D stands for = and %26 for &, so its own
  // separators are not taken for those of the outer address.
  EXPECT_EQ(opened[0],
            "https://store.test/store/apps/details?id=com.maker.unicorn"
            "&referrer=utm_source%3Dvelbrooke%26utm_campaign%3Dmoreapps");
  EXPECT_TRUE(TouchHandlerExtended::instance->active);
  EXPECT_TRUE(panel->isRoutineRunning("switchAdsTimer"));
  bool reported = false;
  // The report carries only the last part of the package name, "unicorn" for com.maker.unicorn.
  for (const auto& e : Analytics::recent())
    if (e.name == "zumtekoAds" && e.line.find(R"("moreApps":"unicorn")") != std::string::npos) reported = true;
  EXPECT_TRUE(reported);

  // Giving up on the gate opens nothing and the rotation goes on.
  panel->openMoreApps();
  gate->closeUnlockPanel();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(TouchHandlerExtended::instance->active);
  EXPECT_TRUE(panel->isRoutineRunning("switchAdsTimer"));
  // The touch handler is held in a static that the fixture does not reset, so the test that
  // created it has to remove it.
  TouchHandlerExtended::instance->object().destroy();
}

TEST_F(XpromoPanelTest, WithoutAGateNothingOpens) {
  LogCapture log;
  // With this cleared and the panel's own parentalControl left unset, there is no gate to ask, and
  // both ways of opening must refuse.
  Model::MainModel::instance = nullptr;
  ZumtekoAds* panel = makePanel("n.1");
  ASSERT_TRUE(loaded(panel));
  panel->openMoreApps();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.has("no parental gate"));
  panel->openFirebaseAdmob();
  EXPECT_TRUE(opened.empty());
}

// The first tap starts the timer even if the gate is closed unanswered. Nine seconds without a
// tap, longer than one interval, must leave the first icon in place.
TEST_F(XpromoPanelTest, IconsRotateEveryEightSecondsAfterTheFirstTap) {
  ParentalControl* gate = makeGate();
  ZumtekoAds* panel = makePanel("n.0|n.1|n.3");
  panel->parentalControl = gate;
  ASSERT_TRUE(loaded(panel));
  auto runSeconds = [&](float s) {
    for (float t = 0; t < s; t += 1 / 60.0f) world.runFrame(1 / 60.0f);
  };
  runSeconds(9);
  EXPECT_EQ(panel->appIndex, 0) << "no rotation before the first tap";
  panel->openMoreApps();
  gate->closeUnlockPanel();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    runSeconds(8);
    seen.push_back(panel->appIndex);
    EXPECT_EQ(image->sprite, panel->spritesIcons[static_cast<std::size_t>(panel->appIndex)]);
  }
  // With three offers the index wraps after 2. Going back to the first app early does not occur
  // among the low indexes used here.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

// Uses a panel that loads nothing at the start, so placement is tested without a list or the
// network.
TEST_F(XpromoPanelTest, TheButtonSitsInTheCornerAskedForWithItsFrame) {
  ZumtekoAds* panel = makePanel("n.1", false);
  Vec3 topRight = Camera::main()->screenToWorld({800, 600}), bottomLeft = Camera::main()->screenToWorld({0, 0});
  struct Case {
    int corner;
    float x, y;
    bool top, bottom;
  } cases[] = {
      {ZumtekoAds::BOTTOM_RIGHT, topRight.x - 0.8f, bottomLeft.y + 0.72f, false, true},
      {ZumtekoAds::TOP_RIGHT, topRight.x - 0.8f, topRight.y - 0.72f, true, false},
      {ZumtekoAds::BOTTOM_LEFT, bottomLeft.x + 0.8f, bottomLeft.y + 0.72f, false, true},
      {ZumtekoAds::TOP_LEFT, bottomLeft.x + 0.8f, topRight.y - 0.72f, true, false},
      {7, 1.5f, -2.0f, false, false},  // another value: only the depth changes
  };
  for (const auto& c : cases) {
    // Each case starts from the same odd position with z = 3, so a value left over from the case
    // before cannot pass, and the depth has to be set back to 0.
    panel->buttonMoreApps->transform().setPosition({1.5f, -2.0f, 3.0f});
    panel->adjustMoreAppsButton(c.corner);
    Vec3 at = panel->buttonMoreApps->transform().position();
    EXPECT_NEAR(at.x, c.x, 1e-4f) << c.corner;
    EXPECT_NEAR(at.y, c.y, 1e-4f) << c.corner;
    EXPECT_EQ(at.z, 0) << c.corner;
    EXPECT_EQ(topFrame->enabled(), c.top) << c.corner;
    EXPECT_EQ(bottomFrame->enabled(), c.bottom) << c.corner;
  }
}

// At a screen shape the camera shows with bars (its viewport a part of the screen), the corner
// is the picture's, not the bar's.
TEST_F(XpromoPanelTest, TheCornerIsThePicturesWhenTheCameraLeavesBars) {
  ZumtekoAds* panel = makePanel("n.1", false);
  Camera* camera = Camera::main();
  // The first viewport leaves bars above and below, the second at the sides.
  for (Rect viewport : {Rect{0, 0.1f, 1, 0.8f}, Rect{0.1f, 0, 0.8f, 1}}) {
    camera->viewport = viewport;
    panel->adjustMoreAppsButton(ZumtekoAds::BOTTOM_RIGHT);
    Vec3 at = panel->buttonMoreApps->transform().position();
    // Viewport (1, 0) is the picture's bottom right corner. In the first case that is pixel (800,
    // 60), not (800, 0), which lies in the bar.
    Vec3 corner = camera->screenToWorld(camera->viewportToScreen({1, 0}));
    EXPECT_NEAR(at.x, corner.x - 0.8f, 1e-4f);
    EXPECT_NEAR(at.y, corner.y + 0.72f, 1e-4f);
  }
}

// A panel marked to persist survives a change of scene: the next scene's panel passes its parent
// to the old one and removes itself. The flag serves for one such move.
TEST_F(XpromoPanelTest, APersistentPanelMovesIntoTheNextScenesPlace) {
  ZumtekoAds* panel = makePanel("n.1", false, world.createObject("FirstCanvas"));
  ASSERT_EQ(ZumtekoAds::instance.get(), panel);
  panel->forceToDontDestroyOnLoad();
  EXPECT_TRUE(ZumtekoAds::isforceToDontDestroyOnLoad);
  EXPECT_EQ(panel->object().parent(), nullptr);
  EXPECT_EQ(panel->object().sceneId(), kPersistentScene);

  Object* nextParent = world.createObject("NextCanvas");
  ZumtekoAds* newcomer = makePanel("n.1", false, nextParent);
  // Destroys are deferred, so the newcomer still counts as a child until this runs.
  world.flushDestroys();
  EXPECT_EQ(ZumtekoAds::instance.get(), panel);
  EXPECT_EQ(panel->object().parent(), nextParent);
  EXPECT_FALSE(ZumtekoAds::isforceToDontDestroyOnLoad);
  EXPECT_EQ(nextParent->childCount(), 1u) << "the newcomer removed itself";
  // Compares addresses only; the newcomer has been destroyed and must not be read through this
  // pointer.
  EXPECT_NE(newcomer, panel);

  // Without the flag the next scene's panel just removes itself.
  Object* third = world.createObject("ThirdCanvas");
  makePanel("n.1", false, third);
  world.flushDestroys();
  EXPECT_EQ(panel->object().parent(), nextParent);
  EXPECT_EQ(third->childCount(), 0u);
}

// Counts where each of many rotation steps leads, to check the random return to the first app
// against its expected share for each index.
TEST_F(XpromoPanelTest, FurtherAlongTheListTheRotationReturnsToTheFirstAppMoreOften) {
  ParentalControl* gate = makeGate();
  ZumtekoAds* panel = makePanel("n.0|n.1|n.3|n.5|n.6|n.7");
  panel->parentalControl = gate;
  ASSERT_TRUE(loaded(panel));
  ASSERT_EQ(panel->spritesIcons.size(), 6u);
  panel->openMoreApps();
  gate->closeUnlockPanel();
  // Steps from each index, and how many of them went back to the first app.
  int from[6] = {}, toFirst[6] = {};
  // The first step, 8 s after the tap; the steps after it follow every 8 frames of 1 s.
  for (int f = 0; f < 12 && panel->appIndex == 0; ++f) world.runFrame(1.0f);
  ASSERT_EQ(panel->appIndex, 1);
  int previous = panel->appIndex;
  // A round from the first app back to it takes about 5.5 steps on average, so 3000 steps give
  // some 545 rounds. That is enough to keep the measured shares well within the tolerances below.
  for (int step = 0; step < 3000; ++step) {
    for (int f = 0; f < 8; ++f) world.runFrame(1.0f);
    int now = panel->appIndex;
    ++from[previous];
    if (now == 0) ++toFirst[previous];
    if (now != 0) {
      // Going on past a skipped app, or back to one other than the first, would fail here.
      EXPECT_EQ(now, previous + 1) << "only a step on or back to the first app";
    }
    previous = now;
  }
  // Steps that reach index 1, 2 or 3 involve no chance, so not a single return is allowed from 0,
  // 1 or 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toFirst[i], 0) << "from " << i;
  EXPECT_EQ(toFirst[5], from[5]) << "the last app wraps to the first";
  // Reaching 4 draws from 0..6 (1 in 7 goes back); reaching 5 draws from 0..7 (2 in 8).
  EXPECT_NEAR(static_cast<double>(toFirst[3]) / from[3], 1.0 / 7, 0.05);
  EXPECT_NEAR(static_cast<double>(toFirst[4]) / from[4], 2.0 / 8, 0.06);
}

}  // namespace
}  // namespace vb::test
