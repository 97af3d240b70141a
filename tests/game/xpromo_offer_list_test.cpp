// The cross-promotion offer list: reading good values, ending at the first
// unusable entry, and refusing hostile values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/cross_promotion/offer_list.h"

namespace vb::test {
namespace {

using Model::OfferList;
using Model::OfferListRules;

OfferListRules rules() {
  OfferListRules r;
  for (int i = 0; i < 19; ++i) r.builtInPackages.push_back("com.maker.app" + std::to_string(i));
  r.builtInPackages[7] = "";  // an entry the settings left out
  r.makerPrefix = "com.maker.";
  return r;
}

TEST(XpromoOfferList, GoodValuesGiveThePackagesInEntryOrderUpToTheEnd) {
  struct Case {
    const char* value;
    std::vector<std::string> packages;
  } cases[] = {
      {"m.unicorn|n.3", {"com.maker.unicorn", "com.maker.app3"}},
      {"n.18|n.0|n.05", {"com.maker.app18", "com.maker.app0", "com.maker.app5"}},
      {"n.1|x.2|n.3", {"com.maker.app1"}},
      {"n.1|n|n.2", {"com.maker.app1"}},
      {"n.2||n.3", {"com.maker.app2"}},
      {"m.other.pug_band", {"com.maker.pug_band"}},
      {"", {}},
      {"x.1|n.2", {}},
      // Whatever follows the end is never used, so it is not judged either.
      {"n.4|end|m.../../etc|n.999", {"com.maker.app4"}},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_TRUE(OfferList::valid(c.value, rules(), &reason)) << c.value << ": " << reason;
    EXPECT_EQ(OfferList::packages(c.value, rules()), c.packages) << c.value;
  }
  EXPECT_EQ(OfferList::packageOf("m.unicorn|n.3", 1, rules()), "com.maker.app3");
  EXPECT_EQ(OfferList::packageOf("m.unicorn|n.3", 2, rules()), "");
  EXPECT_EQ(OfferList::entryCount("m.unicorn|n.3|x"), 3u);
}

TEST(XpromoOfferList, HostileValuesAreRefusedWhole) {
  const std::string many = [] {
    std::string v = "n.1";
    for (int i = 0; i < 70; ++i) v += "|n.1";
    return v;
  }();
  const char* cases[] = {
      "n.19",              // past the built-in list
      "n.1|n.-1",          // negative index
      "n.abc",             // not a number
      "n.99999999999999",  // would overflow
      "n.7",               // a built-in entry without a valid identifier
      "m./../../etc",      // path in a name
      "m.a%2Fb",           // encoded path
      "m.x&id=evil",       // query injection
      "m.1abc",            // segment starting with a digit
      "m.",                // empty name
      "m.pug band",        // space
      "m.p\xc3\xbcg",      // non-ASCII
      "n.2|m.ok|m.no/pe",  // a bad entry after good ones
  };
  for (const char* value : cases) {
    std::string reason;
    EXPECT_FALSE(OfferList::valid(value, rules(), &reason)) << value;
    EXPECT_FALSE(reason.empty()) << value;
    EXPECT_TRUE(OfferList::packages(value, rules()).empty()) << value;
  }
  EXPECT_FALSE(OfferList::valid(many, rules()));
  EXPECT_FALSE(OfferList::valid(std::string(5000, 'n'), rules()));

  OfferListRules badPrefix = rules();
  badPrefix.makerPrefix = "com.maker/";
  EXPECT_FALSE(OfferList::valid("m.unicorn", badPrefix));
}

TEST(XpromoOfferList, PackageNamesAndEncoding) {
  struct Case {
    const char* name;
    bool valid;
  } names[] = {{"com.maker.app", true}, {"a.b", true},      {"A_1.b_2", true},   {"com", false},
               {"com..app", false},     {".com.a", false},  {"com.a.", false},   {"com.1a", false},
               {"com.a-b", false},      {"com.a/b", false}, {"com.a%20", false}, {"", false}};
  for (const auto& c : names) EXPECT_EQ(OfferList::isPackageName(c.name), c.valid) << c.name;
  EXPECT_FALSE(OfferList::isPackageName("a." + std::string(200, 'b')));

  EXPECT_EQ(OfferList::urlEncode("com.maker.app_1-x~"), "com.maker.app_1-x~");
  EXPECT_EQ(OfferList::urlEncode("a/b?c&d=e f%"), "a%2Fb%3Fc%26d%3De%20f%25");
  EXPECT_EQ(OfferList::urlEncode("\xc3\xbc"), "%C3%BC");
  EXPECT_EQ(OfferList::lastField("com.maker.unicorn"), "unicorn");
  EXPECT_EQ(OfferList::lastField("solo"), "solo");
}

}  // namespace
}  // namespace vb::test
