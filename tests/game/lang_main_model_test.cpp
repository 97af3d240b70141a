// The services root: one per run, its start order, the scene parts it finds,
// the debug code and the privacy policy over a loopback server.

#include <chrono>
#include <thread>

#include "engine/platform/deployment_settings.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/web.h"
#include "engine/ui/text.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/main_model.h"
#include "game/model/parental_control.h"
#include "tests/game/lang_fixture.h"
#include "tests/support/loopback_server.h"

namespace vb::test {
namespace {

using Model::MainModel;
using Model::ParentalControl;

// Answers the privacy path with the given status and body, and every other path
// with a page carrying the probe marker.
class PolicyServer : public LoopbackServer {
 public:
  // The lambda owns the body and copies it into each reply, so the same path can be requested
  // repeatedly.
  PolicyServer(int status, std::string body)
      : LoopbackServer([status, body = std::move(body)](const std::string& path) {
          return path == "/assets/privacy-policy.txt" ? HttpReply{status, body}
                                                      : HttpReply{200, "<html><body>up</body></html>"};
        }) {}
};

// Runs the services root against small tables, a scene built in code and, for the policy tests, a
// loopback server. Settings and server addresses are merged first, then hubCreatesRoot() builds
// the scene and the root, and one frame lets it start. The policy arrives later, so those tests
// keep running frames until a modal opens. The root's instance pointer, the deployment settings
// and the loopback permission are global, which is why the fixture resets them.
class LangMainModelTest : public LangTest {
 protected:
  LangMainModelTest() {
    write("Game/multilanguage-text.xml", "<languages><language/><language/></languages>");
    write("Game/multilanguage-strings.json", R"({"laguages": [{"stringsGroups": []}, {"stringsGroups": []}]})");
    write("Game/multilanguage-sounds.json", R"({"groupSounds": []})");
    world.addSystem<MainThreadQueueSystem>();
    // Spanish gives language 1, which can't be confused with the fallback 0.
    setDeviceLanguageOverride(SystemLanguage::Spanish);
    // A root that finds an instance already set removes itself, so a pointer left by an earlier
    // test would stop this test's root from serving.
    MainModel::instance = nullptr;
  }
  ~LangMainModelTest() override {
    MainModel::instance = nullptr;
    // Without this, a debug code or server address from one test would still apply in the next.
    DeploymentSettings::global().clear();
    Web::global().setAllowInsecureLoopback(false);
  }

  // Builds the scene's gate and panels, then the root as the hub does.
  MainModel* hubCreatesRoot() {
    // The parts are made before the root, so they exist when it looks for them, and they are
    // inactive, so it must find hidden objects too.
    Object* gateObject = world.createObject("gate");
    gate = gateObject->addComponent<ParentalControl>();
    gateObject->setActive(false);
    policyModal = world.createObject("PrivatePolicyModal");
    policyText = world.createObject("text", policyModal)->addComponent<UIText>();
    policyModal->setActive(false);
    offlineModal = world.createObject("NoNetworkModal");
    offlineModal->setActive(false);
    return world.createObject("model")->addComponent<MainModel>();
  }
  // Runs frames until done() holds or about four seconds pass.
  bool runUntil(const std::function<bool()>& done) {
    // 800 rounds of 5 ms make the four seconds. Frames must keep running during the wait, while
    // the sleep leaves time for the server's reply.
    for (int i = 0; i < 800 && !done(); ++i) {
      world.runFrame(1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks once more because the last frame may be the one that met the condition; done() must
    // therefore be harmless to call repeatedly.
    return done();
  }
  void useServer(const std::string& host, const std::string& probeUrl) {
    Web::global().setAllowInsecureLoopback(true);
    // The addresses are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(DeploymentSettings::global().merge(R"({"maker_host": ")" + host + R"(", "network_probe_url": ")" +
                                                       probeUrl +
                                                       R"(", "network_probe_marker": "<html",
                                                       "network_probe_timeout_seconds": 2})",
                                                   "test"));
  }

  ParentalControl* gate = nullptr;
  Object* policyModal = nullptr;
  Object* offlineModal = nullptr;
  UIText* policyText = nullptr;
};

TEST_F(LangMainModelTest, TheFirstRootStaysStartsTheServicesAndFindsTheSceneParts) {
  // Merged before the root exists, because the root registers the code while it starts.
  ASSERT_TRUE(DeploymentSettings::global().merge(R"({"debug_secret_code": [1, 2, 3, 4, 5, 6, 7]})", "test"));
  LangLog log;
  std::vector<std::string> infos;
  auto old = Log::setSink([&](LogLevel, std::string_view t) { infos.emplace_back(t); });
  MainModel* root = hubCreatesRoot();
  world.runFrame(1 / 60.0f);
  // The temporary sink writes into a local vector, so the previous one is restored as soon as the
  // start has been recorded.
  Log::setSink(old);

  EXPECT_EQ(MainModel::instance, root);
  ASSERT_NE(Model::MultilanguageManager::instance, nullptr);
  EXPECT_EQ(Model::MultilanguageManager::instance->language(), 1);
  EXPECT_NE(Model::MultilanguageStrings::instance, nullptr);
  EXPECT_NE(Model::MultilanguageSounds::instance, nullptr);
  EXPECT_TRUE(TouchHandlerExtended::instance);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "start-mainModel"), infos.end());

  EXPECT_EQ(root->parentalControl.get(), gate);
  EXPECT_EQ(root->privatePolicy.get(), policyText);
  EXPECT_EQ(root->noNetworkModal.get(), offlineModal);
  ASSERT_EQ(gate->secretActions.size(), 1u);
  // The configured numbers are stored unchanged. The gate compares them with keys plus 1, so 1 to
  // 7 here stands for keys 0 to 6.
  EXPECT_EQ(gate->secretActions[0].secretCode, (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));

  // The Back key closes the open gate and hides it.
  int closed = 0;
  gate->addCloseCallback([&] { ++closed; });
  gate->openUnlockPanel();
  MainModel::closeParentalGate();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(gate->object().activeSelf());

  // A later scene's root removes itself; the first one keeps serving.
  world.createObject("model")->addComponent<MainModel>();
  // The second root is gone after one frame. Looking up "model" finds the first again, and the
  // single secret action shows that the newcomer did not register the code twice.
  world.runFrame(1 / 60.0f);
  EXPECT_EQ(MainModel::instance, root);
  EXPECT_EQ(world.find("model"), &root->object());
  EXPECT_EQ(gate->secretActions.size(), 1u);
}

TEST_F(LangMainModelTest, ADebugCodeOfTheWrongLengthRegistersNothing) {
  // Three numbers instead of seven. The code is refused with a log line, but the rest of the start
  // still happens and the gate is found.
  ASSERT_TRUE(DeploymentSettings::global().merge(R"({"debug_secret_code": [1, 2, 3]})", "test"));
  LangLog log;
  MainModel* root = hubCreatesRoot();
  world.runFrame(1 / 60.0f);
  EXPECT_TRUE(gate->secretActions.empty());
  EXPECT_TRUE(log.has("debug_secret_code needs 7 keys"));
  EXPECT_EQ(root->parentalControl.get(), gate);
}

TEST_F(LangMainModelTest, PrivacyPolicyIsShownAsPlainText) {
  // The tags, line break, braces and ampersand would change if any step treated the text as markup
  // or a template.
  const std::string policy = "We collect <b>nothing</b>.\nSee {{you}} & others.";
  PolicyServer server(200, policy);
  useServer(server.host(), server.host() + "/");
  MainModel* root = hubCreatesRoot();
  world.runFrame(1 / 60.0f);
  root->openPrivatePolicy();
  ASSERT_TRUE(runUntil([&] { return policyModal->activeSelf(); }));
  EXPECT_EQ(policyText->text, policy);
  EXPECT_FALSE(offlineModal->activeSelf());
}

TEST_F(LangMainModelTest, AFailedDownloadShowsError) {
  // Only the policy path answers 404; the probe page still carries its marker. The network
  // therefore counts as present, and the policy modal opens with "Error" instead of the server's
  // "missing".
  PolicyServer server(404, "missing");
  useServer(server.host(), server.host() + "/");
  MainModel* root = hubCreatesRoot();
  world.runFrame(1 / 60.0f);
  root->openPrivatePolicy();
  ASSERT_TRUE(runUntil([&] { return policyModal->activeSelf(); }));
  EXPECT_EQ(policyText->text, "Error");
}

TEST_F(LangMainModelTest, NoNetworkShowsTheModalInstead) {
  std::string deadHost;
  {
    // The server lives only inside this block. Its address is copied out first, so later requests
    // go to a well-formed address where nothing answers.
    PolicyServer gone(200, "x");
    deadHost = gone.host();
  }
  useServer(deadHost, deadHost + "/");
  MainModel* root = hubCreatesRoot();
  world.runFrame(1 / 60.0f);
  root->openPrivatePolicy();
  // The probe's 2 second timeout fits within the four seconds that runUntil() waits.
  ASSERT_TRUE(runUntil([&] { return offlineModal->activeSelf(); }));
  EXPECT_FALSE(policyModal->activeSelf());
  EXPECT_EQ(policyText->text, "");
}

}  // namespace
}  // namespace vb::test
