#pragma once
// The cross-promotion offer list, a remote value in a compact text format:
// entries separated by "|", each two or more fields separated by ".".
//   "m.<name>"  an app of the maker: the maker's package prefix followed by <name>
//   "n.<k>"     entry k of the built-in list of the maker's apps
// Any other entry (an unknown first field, a single field, nothing) ends the list.
// The value comes from outside, so it is checked before use: the entries before
// the end must name valid package identifiers.
#include <cstddef>
#include <string>
#include <vector>

namespace vb::Model {

struct OfferListRules {
  // The built-in list of the maker's apps ("n" entries index it).
  std::vector<std::string> builtInPackages;
  // Reverse-domain prefix of the maker's apps, ending in "." ("m" entries).
  std::string makerPrefix;
};

class OfferList {
 public:
  // Longest value accepted, in characters, and most entries read before the end.
  static constexpr std::size_t MAX_VALUE_LENGTH = 4096;
  static constexpr std::size_t MAX_OFFERS = 64;
  // Longest package identifier accepted.
  static constexpr std::size_t MAX_PACKAGE_LENGTH = 150;

  // The package of entry i; empty when there is none or the entry ends the list.
  // Does not check the value: use valid() first.
  static std::string packageOf(const std::string& value, std::size_t i, const OfferListRules& rules);
  // Every package before the end of the list, in entry order (value checked first).
  static std::vector<std::string> packages(const std::string& value, const OfferListRules& rules);
  // The number of "|"-separated entries.
  static std::size_t entryCount(const std::string& value);
  // Whether every entry before the end names a valid package; why not in reason.
  static bool valid(const std::string& value, const OfferListRules& rules, std::string* reason = nullptr);

  // A package identifier: two or more segments joined by ".", each a letter followed
  // by letters, digits or "_".
  static bool isPackageName(const std::string& package);
  // Percent-encodes every byte but letters, digits and "-._~".
  static std::string urlEncode(const std::string& text);
  // The last "."-separated field ("com.maker.unicorn" -> "unicorn").
  static std::string lastField(const std::string& package);
};

}  // namespace vb::Model
