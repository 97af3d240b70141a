/*
 * Resolves the offer text into package identifiers by splitting it into entries and then fields.
 * valid() checks entries in order and stops at the first one that ends the list; packageOf()
 * resolves a single entry without those checks, and packages() runs the first before looping over
 * the second. Nothing is stored, so each call splits the text again.
 */
#include "game/model/cross_promotion/offer_list.h"

#include <cctype>

namespace vb::Model {

namespace {

// The result has at least one string: "" gives one empty string and "a|" gives "a" and "". Callers
// can therefore use back() without an emptiness check, and entryCount("") is 1.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

bool isSegment(const std::string& s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Three digits at most keep the later std::stoul from overflowing. Leading zeros pass, so "007"
// means 7.
bool isIndex(const std::string& s) {
  if (s.empty() || s.size() > 3) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

enum class Kind { Maker, BuiltIn, End };

// The first field picks the kind and callers read the last, so "n.x.3" resolves like "n.3".
Kind kindOf(const std::vector<std::string>& fields) {
  if (fields.size() < 2) return Kind::End;
  if (fields[0] == "m") return Kind::Maker;
  if (fields[0] == "n") return Kind::BuiltIn;
  return Kind::End;
}

}  // namespace

std::size_t OfferList::entryCount(const std::string& value) { return split(value, '|').size(); }

std::string OfferList::packageOf(const std::string& value, std::size_t i, const OfferListRules& rules) {
  std::vector<std::string> entries = split(value, '|');
  if (i >= entries.size()) return {};
  std::vector<std::string> fields = split(entries[i], '.');
  switch (kindOf(fields)) {
    case Kind::Maker:
      return rules.makerPrefix + fields.back();
    case Kind::BuiltIn: {
      if (!isIndex(fields.back())) return {};
      std::size_t k = std::stoul(fields.back());
      return k < rules.builtInPackages.size() ? rules.builtInPackages[k] : std::string{};
    }
    case Kind::End:
      break;
  }
  return {};
}

std::vector<std::string> OfferList::packages(const std::string& value, const OfferListRules& rules) {
  std::vector<std::string> out;
  if (!valid(value, rules)) return out;
  // Needs no bound: packageOf() returns an empty string once i passes the last entry.
  for (std::size_t i = 0;; ++i) {
    std::string package = packageOf(value, i, rules);
    if (package.empty()) return out;
    out.push_back(std::move(package));
  }
}

bool OfferList::valid(const std::string& value, const OfferListRules& rules, std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  if (value.size() > MAX_VALUE_LENGTH) return fail("longer than " + std::to_string(MAX_VALUE_LENGTH) + " characters");
  std::vector<std::string> entries = split(value, '|');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::vector<std::string> fields = split(entries[i], '.');
    Kind kind = kindOf(fields);
    // An end entry is a success, whatever follows it: with one built-in app, "n.0|x|n.999" is
    // valid and offers one package.
    if (kind == Kind::End) return true;
    // Comes after the end test, so an end entry at index 64 still passes while a 65th offer fails.
    if (i >= MAX_OFFERS) return fail("more than " + std::to_string(MAX_OFFERS) + " entries");
    const std::string where = "entry " + std::to_string(i) + ": ";
    if (kind == Kind::Maker) {
      if (!isSegment(fields.back())) return fail(where + "the app name is not an identifier");
      // The joined text is checked too, since the prefix matters: an empty prefix would leave a
      // single segment.
      if (!isPackageName(rules.makerPrefix + fields.back()))
        return fail(where + "the maker prefix and name make no package identifier");
      continue;
    }
    if (!isIndex(fields.back())) return fail(where + "the built-in index is not a small decimal number");
    std::size_t k = std::stoul(fields.back());
    if (k >= rules.builtInPackages.size())
      return fail(where + "built-in index " + std::to_string(k) + " is out of range (" +
                  std::to_string(rules.builtInPackages.size()) + " apps)");
    // The list may hold blank entries to keep its indexes in place; naming one makes the whole
    // value invalid.
    if (!isPackageName(rules.builtInPackages[k]))
      return fail(where + "built-in app " + std::to_string(k) + " has no valid package identifier");
  }
  return true;
}

bool OfferList::isPackageName(const std::string& package) {
  if (package.size() > MAX_PACKAGE_LENGTH) return false;
  std::vector<std::string> segments = split(package, '.');
  if (segments.size() < 2) return false;
  for (const auto& s : segments)
    if (!isSegment(s)) return false;
  return true;
}

std::string OfferList::urlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned bytes keep std::isalnum defined and the hex indexes within 0 to 15; "/" (0x2F)
  // becomes "%2F".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string OfferList::lastField(const std::string& package) {
  std::size_t dot = package.rfind('.');
  return dot == std::string::npos ? package : package.substr(dot + 1);
}

}  // namespace vb::Model
