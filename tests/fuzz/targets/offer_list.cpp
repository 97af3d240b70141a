// The cross-promotion offer list, a remote value.
#include "game/model/cross_promotion/offer_list.h"

#include "game/model/cross_promotion/app_icon.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(offer_list) {
  using vb::Model::OfferList;
  // Static, so the rules are built on the first input and reused for later ones.
  static const vb::Model::OfferListRules rules{
      {"com.velbrooke.unicornbath", "com.velbrooke.pugband", "com.velbrooke.fairyflight", "com.velbrooke.example"},
      "com.velbrooke."};
  std::string value = vb::fuzz::text(data, size);
  std::string reason;
  // packages() is called only on a value that valid() has accepted under the same rules.
  if (OfferList::valid(value, rules, &reason)) {
    for (const std::string& package : OfferList::packages(value, rules)) {
      vb::Model::AppIcon::cacheFileName(package);
      OfferList::lastField(package);
    }
  }
  // Capped one past the maximum, so a long value cannot make the loop long, yet an index beyond
  // the allowed offers is still tried.
  std::size_t entries = std::min(OfferList::entryCount(value), OfferList::MAX_OFFERS + 1);
  for (std::size_t i = 0; i < entries; ++i) OfferList::packageOf(value, i, rules);
  OfferList::isPackageName(value);
  OfferList::urlEncode(value);
}
