// Device services: language, opening addresses, the vibrator, the host bridge.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <thread>

#include "engine/platform/deployment_settings.h"
#include "engine/platform/device_language.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/open_url.h"
#include "engine/platform/vibrator.h"
#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace {

using L = SystemLanguage;

// A locale may come as separate language and country or as one string such as es_ES.UTF-8 or
// pt-BR, in either letter case. The country matters for Chinese, where CN gives Simplified, TW and
// HK give Traditional, and no country gives plain Chinese.
TEST(DeviceLanguage, LocalesMapToTheEngineNumbering) {
  struct Case {
    const char* language;
    const char* country;
    L expected;
  };
  const Case cases[] = {
      {"en", "", L::English},
      {"en", "GB", L::English},
      {"es", "MX", L::Spanish},
      {"es_ES.UTF-8", "", L::Spanish},
      {"pt-BR", "", L::Portuguese},
      {"PT", "", L::Portuguese},
      {"af", "", L::Afrikaans},
      {"is", "", L::Icelandic},
      {"nb", "", L::Norwegian},
      {"iw", "", L::Hebrew},
      {"hr", "", L::SerboCroatian},
      {"vi", "", L::Vietnamese},
      {"zh", "CN", L::ChineseSimplified},
      {"zh", "TW", L::ChineseTraditional},
      {"zh_HK", "", L::ChineseTraditional},
      {"zh", "", L::Chinese},
      {"eo", "", L::Unknown},
      {"C", "", L::Unknown},
      {"", "", L::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "/" + c.country);
    EXPECT_EQ(languageFromLocale(c.language, c.country), c.expected);
  }
  // The numbers the language tables compare.
  EXPECT_EQ(static_cast<int>(L::English), 10);
  EXPECT_EQ(static_cast<int>(L::Spanish), 34);
  EXPECT_EQ(static_cast<int>(L::Icelandic), 19);
  EXPECT_EQ(static_cast<int>(L::Unknown), 42);
}

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  // A null value removes the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // had_ separates a variable that was unset from one that was set to an empty text, so each is
  // restored as it was.
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(DeviceLanguage, TheSystemsPreferredLocalesAndTheOverride) {
  // An override takes precedence over the environment, so one left from earlier would hide the
  // variables set below.
  clearDeviceLanguageOverride();
  {
    // LANGUAGE is removed so that LANG alone decides, whatever the machine running the test has
    // set.
    ScopedEnv lang("LANG", "es_ES.UTF-8"), language("LANGUAGE", nullptr);
    EXPECT_EQ(deviceLanguageNumber(), 34);
  }
  {
    // The first preferred locale that names a known language wins.
    ScopedEnv lang("LANG", "C"), language("LANGUAGE", "eo:pt_BR:en");
    // eo maps to Unknown and is passed over, pt_BR comes next and is taken, and en is not reached.
    EXPECT_EQ(deviceLanguage(), L::Portuguese);
  }
  ScopedEnv lang("LANG", "en_US.UTF-8"), language("LANGUAGE", nullptr);
  setDeviceLanguageOverride(L::Spanish);
  EXPECT_EQ(deviceLanguage(), L::Spanish);
  EXPECT_TRUE(setDeviceLanguageOverride("pt"));
  EXPECT_EQ(deviceLanguage(), L::Portuguese);
  // A code that names no known language is rejected and leaves the previous override in force.
  EXPECT_FALSE(setDeviceLanguageOverride("xx"));
  EXPECT_EQ(deviceLanguage(), L::Portuguese);
  clearDeviceLanguageOverride();
  // The answer now follows LANG again. The environment is read anew, as a result remembered from
  // the blocks above would be Spanish or Portuguese.
  EXPECT_EQ(deviceLanguage(), L::English);
}

TEST(OpenUrl, OnlyHttpsAddressesReachTheSystem) {
  std::vector<std::string> opened;
  UrlOpener previous = setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LevelLogCapture errors;
  const std::string store = "https://store.velbrooke.example/store/apps/details?id=com.example.app";
  EXPECT_TRUE(openUrl(store));
  // Besides other schemes, the list has an https address without a host and an empty one. Each of
  // the six is refused with one error line.
  for (const char* bad : {"http://store.velbrooke.example/", "javascript:alert(1)", "file:///etc/passwd", "https://",
                          "market://details?id=x", ""}) {
    EXPECT_FALSE(openUrl(bad)) << bad;
  }
  EXPECT_EQ(opened, std::vector<std::string>{store});
  EXPECT_EQ(errors.lines().size(), 6u);
  // The first bad address holds this host name, so the check fails if an error repeats the address
  // it refused.
  for (const auto& line : errors.lines()) EXPECT_EQ(line.find("velbrooke.example"), std::string::npos) << line;
  setUrlOpener(previous);
}

TEST(Vibrator, WithoutADeviceEachVibrationIsALogLine) {
  Vibrator v;
  v.setUseDevice(false);
  LevelLogCapture info(LogLevel::Info);
  LevelLogCapture warnings(LogLevel::Warning);
  v.vibrate(50);
  v.vibrate(1000);
  // A length of zero is turned down with the single warning. It is not counted and does not
  // replace the last length, so the count stays 2 and the last length 1000.
  v.vibrate(0);
  EXPECT_EQ(info.lines(), (std::vector<std::string>{"vibrate 50 ms", "vibrate 1000 ms"}));
  EXPECT_EQ(warnings.lines().size(), 1u);
  EXPECT_EQ(v.count(), 2);
  EXPECT_EQ(v.lastMilliseconds(), 1000);
}

TEST(HostBridge, PackagesComeFromTheDeploymentSettings) {
  DeploymentSettings settings;
  HostBridge bridge(settings);
  EXPECT_FALSE(bridge.hasActivity());
  EXPECT_TRUE(bridge.installedPackages().empty());
  EXPECT_FALSE(bridge.isPackageInstalled("com.example.one"));
  // The bridge was built before this merge and still sees the packages, so it refers to the
  // settings object rather than copying it. The settings therefore have to outlive the bridge.
  ASSERT_TRUE(settings.merge(R"({"installed_packages": ["com.example.one", "com.example.two"]})", "test"));
  EXPECT_TRUE(bridge.isPackageInstalled("com.example.two"));
  // Names are compared whole; a prefix of an installed package does not count.
  EXPECT_FALSE(bridge.isPackageInstalled("com.example"));
  EXPECT_EQ(bridge.installedPackages().size(), 2u);
}

TEST(HostBridge, UiThreadTasksRunInOrderOffTheMainThread) {
  // Declared outside the block because queued tasks still write to it while the bridge is being
  // destroyed.
  std::vector<int> order;
  std::atomic<bool> onMain{false};
  const auto main = std::this_thread::get_id();
  {
    DeploymentSettings settings;
    HostBridge bridge(settings);
    for (int i = 0; i < 50; ++i) {
      bridge.runOnUiThread([&, i] {
        if (std::this_thread::get_id() == main) onMain = true;
        order.push_back(i);
      });
    }
    // The vector has no lock of its own, so the main thread may look at it only after the queue
    // has run empty.
    bridge.waitIdle();
    EXPECT_EQ(order.size(), 50u);
    bridge.runOnUiThread([&] {
      // The pause makes it likely that this task is still unfinished when the destructor starts,
      // which then has to wait for it.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      order.push_back(50);
    });
  }  // the bridge finishes what was queued before it goes
  ASSERT_EQ(order.size(), 51u);
  for (int i = 0; i <= 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(onMain);
}

}  // namespace
}  // namespace vb::test
