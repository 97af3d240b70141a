/*
 * Checks how deployment settings are loaded from a defaults file and an optional override, and
 * what callers get when a file or a value is bad. Tests write small JSON files with put, load or
 * merge them, then ask the typed getters. Two log listeners run alongside: LevelLogCapture counts
 * messages of a level, while AllLines gathers all text to prove that setting values stay out of
 * it. The last test loads the repository's own defaults.
 */
#include "engine/platform/deployment_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/temp_folder.h"

namespace vb::test {
namespace fs = std::filesystem;
namespace {

// Creates the parent folders first, since an ofstream does not make them and would fail without a
// message.
void put(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every line of every level, to check that no value leaks into the log.
class AllLines {
 public:
  // The sink holds a pointer to this object, so the object has to stay in place until its
  // destructor puts the earlier sink back. Nested captures must therefore end in reverse order, as
  // local variables do.
  AllLines() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view t) {
      text += std::string(t) + "\n";
      // Passing the line on keeps an outer capture working while this one is active.
      if (previous_) previous_(level, t);
    });
  }
  ~AllLines() { Log::setSink(previous_); }
  std::string text;

 private:
  Log::Sink previous_;
};

const char* kDefaults = R"({
  // comments are allowed
  "maker_host": "https://velbrooke.example",
  "allow_insecure_loopback": false,
  "network_probe_timeout_seconds": 3,
  "debug_secret_code": [1, 2, 3, 4, 5, 6, 7],
  "installed_packages": ["com.example.one"],
  "admob_android_app_id": "ca-app-pub-0000000000000000~0000000000"
})";

TEST(DeploymentSettings, OverrideFileReplacesKeyByKey) {
  TempFolder dir;
  put(dir / "config/default.json", kDefaults);
  // The override covers the possible changes: two keys replaced, one removed by null and one added
  // that the defaults lack.
  put(dir / "local.json", R"({"maker_host": "http://127.0.0.1:8080", "allow_insecure_loopback": true,
                              "admob_android_app_id": null, "extra": 2.5})");
  DeploymentSettings s;
  AllLines log;
  ASSERT_TRUE(s.load(dir / "config/default.json", dir / "local.json"));
  EXPECT_EQ(s.getString("maker_host"), "http://127.0.0.1:8080");
  EXPECT_TRUE(s.getBool("allow_insecure_loopback"));
  EXPECT_EQ(s.getInt("network_probe_timeout_seconds"), 3);  // kept from the defaults
  EXPECT_EQ(s.getIntList("debug_secret_code"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s.getStringList("installed_packages"), std::vector<std::string>{"com.example.one"});
  EXPECT_FALSE(s.has("admob_android_app_id"));  // null takes a key out
  EXPECT_EQ(s.getNumber("extra"), 2.5);
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
  // A load that succeeds, and a lookup that falls back because the key is missing, both log
  // nothing.
  EXPECT_EQ(log.text, "");

  // Loading again starts over.
  ASSERT_TRUE(s.load(dir / "config/default.json"));
  EXPECT_EQ(s.getString("maker_host"), "https://velbrooke.example");
  EXPECT_FALSE(s.has("extra"));
}

TEST(DeploymentSettings, BrokenFilesLogOneErrorWithoutTheirValues) {
  TempFolder dir;
  put(dir / "default.json", kDefaults);
  // One broken override file, with the part of the error message that tells its kind of fault
  // apart.
  struct Case {
    const char* what;
    std::string text;
    const char* where;  // expected in the error
  };
  const Case cases[] = {
      {"syntax error", "{\n  \"maker_host\": \"https://secret.example\",\n  \"debug_secret_code\": [9, 9,, ]\n}",
       "line 3"},
      {"not an object", "[\"https://secret.example\"]", "one JSON object"},
      {"truncated", "{\"maker_host\": \"https://secret.example", "not valid JSON"},
      {"bad escape", "{\"maker_host\": \"https://secret.example\\q\"}", "line 1"},
      {"number beyond a double", "{\"maker_host\": \"https://secret.example\",\n \"web_timeout_seconds\": 1e400}",
       "a number out of range"},
      {"deep nesting",
       "{\"maker_host\": \"https://secret.example\", \"x\": " + std::string(200000, '[') + std::string(200000, ']') +
           "}",
       "nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(dir / "bad.json", c.text);
    // A new object for each case, so that values from an earlier round cannot hide a failure.
    DeploymentSettings s;
    AllLines log;
    LevelLogCapture errors;
    // The result is false although the defaults loaded well: one bad file is enough to fail the
    // call.
    EXPECT_FALSE(s.load(dir / "default.json", dir / "bad.json"));
    ASSERT_EQ(errors.lines().size(), 1u) << errors.text();
    EXPECT_NE(errors.lines()[0].find(dir / "bad.json"), std::string::npos) << errors.lines()[0];
    EXPECT_NE(errors.lines()[0].find(c.where), std::string::npos) << errors.lines()[0];
    // The key debug_secret_code contains the word as well, so an error that quoted the offending
    // line would also be caught.
    EXPECT_EQ(log.text.find("secret"), std::string::npos) << log.text;
    // None of the broken file's values are used; the defaults stay.
    EXPECT_EQ(s.getString("maker_host"), "https://velbrooke.example");
  }

  // Files that are no settings at all: one error line, and reading stops at the size cap.
  fs::create_directories(dir / "folder.json");
  // /dev/zero never ends and has no useful size to ask for, so the load returns only if the bytes
  // are counted while reading.
  const std::pair<std::string, const char*> paths[] = {
      {dir / "no-such-file.json", "no such file"},
      {dir / "folder.json", "it is a folder"},
      {"/dev/zero", "longer than 1 MB"},
  };
  for (const auto& [path, why] : paths) {
    SCOPED_TRACE(path);
    DeploymentSettings s;
    LevelLogCapture errors;
    EXPECT_FALSE(s.load(path));
    ASSERT_EQ(errors.lines().size(), 1u) << errors.text();
    EXPECT_NE(errors.lines()[0].find(why), std::string::npos) << errors.lines()[0];
    // Nothing was loaded, so the caller's 5 comes back.
    EXPECT_EQ(s.getInt("network_probe_timeout_seconds", 5), 5);
  }
}

TEST(DeploymentSettings, WrongTypesGiveTheDefaultAndOneWarningNamingTheKey) {
  DeploymentSettings s;
  // The second argument is the name that warnings give as the source of the value.
  ASSERT_TRUE(s.merge(R"({"allow_insecure_loopback": "yes", "debug_secret_code": [1, "two"],
                          "maker_host": 42, "web_timeout_seconds": 2.5})",
                      "test.json"));
  LevelLogCapture warnings(LogLevel::Warning);
  AllLines log;
  EXPECT_FALSE(s.getBool("allow_insecure_loopback", false));
  // The repeated call gives the default again but no second warning. Five lookups fail in this
  // test, yet only four warnings are expected, one for each key.
  EXPECT_FALSE(s.getBool("allow_insecure_loopback", false));
  // One element of the wrong type rejects the whole list; the valid 1 is not returned alone.
  EXPECT_EQ(s.getIntList("debug_secret_code", {0}), std::vector<int>{0});
  EXPECT_EQ(s.getString("maker_host", "https://fallback.example"), "https://fallback.example");
  EXPECT_EQ(s.getInt("web_timeout_seconds", 15), 15);  // not a whole number
  // The same 2.5 that getInt turned down is a proper number here and adds no warning.
  EXPECT_EQ(s.getNumber("web_timeout_seconds", 15), 2.5);
  ASSERT_EQ(warnings.lines().size(), 4u) << warnings.text();
  EXPECT_NE(warnings.lines()[0].find("'allow_insecure_loopback' in test.json"), std::string::npos);
  EXPECT_EQ(log.text.find("yes"), std::string::npos) << log.text;
  EXPECT_EQ(log.text.find("42"), std::string::npos) << log.text;
}

TEST(DeploymentSettings, TheDefaultFileIsFoundAboveTheExecutable) {
  TempFolder dir;
  put(dir / "config/default.json", kDefaults);
  fs::create_directories(dir / "build/release/bin");
  // The search climbs from bin through release and build to the temporary folder, where
  // config/default.json lies. Comparing as paths ignores differences such as doubled separators.
  EXPECT_EQ(fs::path(DeploymentSettings::findDefaultFile(dir / "build/release/bin")),
            fs::path(dir / "config/default.json"));
}

// The repository's own file loads cleanly and holds every setting the game reads.
TEST(DeploymentSettings, TheShippedDefaultsAreCompleteAndPlaceholders) {
  // The build passes in the folder of the test binary, and the search climbs from there to the
  // repository's config folder.
  std::string file = DeploymentSettings::findDefaultFile(VELBROOKE_TEST_BIN_DIR);
  ASSERT_FALSE(file.empty()) << "config/default.json not found above the build folder";
  DeploymentSettings s;
  LevelLogCapture errors;
  ASSERT_TRUE(s.load(file)) << errors.text();
  // Naming the key in the failure message shows which setting is missing from the file.
  for (const char* key : {"maker_host", "store_url", "remote_config_url", "analytics_url", "network_probe_url",
                          "allow_insecure_loopback", "debug_secret_code", "admob_android_app_id",
                          "admob_android_banner_id", "admob_android_interstitial_id", "package_id"}) {
    EXPECT_TRUE(s.has(key)) << key;
  }
  for (const char* key : {"maker_host", "store_url", "network_probe_url"}) {
    std::string url = s.getString(key);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << key;
    EXPECT_NE(url.find(".example"), std::string::npos) << key << " must be a placeholder";
  }
  // The analytics collector and the remote configuration are off until a deployment sets them.
  EXPECT_EQ(s.getString("remote_config_url", "x"), "");
  EXPECT_EQ(s.getString("analytics_url", "x"), "");
  // The fallback is true so that a missing key or a wrong type fails the check instead of passing
  // as false.
  EXPECT_FALSE(s.getBool("allow_insecure_loopback", true));
  EXPECT_EQ(s.getIntList("debug_secret_code").size(), 7u);
  EXPECT_EQ(s.getString("admob_android_app_id"), "ca-app-pub-0000000000000000~0000000000");
}

}  // namespace
}  // namespace vb::test
