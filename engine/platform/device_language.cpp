/*
 * Maps locale codes to the SystemLanguage numbering and picks the device's language.
 * deviceLanguage() returns the override if one is set; otherwise it passes the system's preferred
 * locales through languageFromLocale() in order until one is known. The override is a single
 * atomic number, so it can be set and read from different threads without a lock.
 */
#include "engine/platform/device_language.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>

namespace vb {
namespace {

// -1 means no override; 0 cannot, since it is Afrikaans.
std::atomic<int> overrideLanguage{-1};

std::string lower(std::string s) {
  // Taken as unsigned char because tolower() is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

SystemLanguage languageFromLocale(const std::string& language, const std::string& country) {
  using L = SystemLanguage;
  // Several codes share one language: "iw" and "in" are the old codes of Hebrew and Indonesian.
  // "zh" is absent because it is decided by region below.
  static const std::map<std::string, L> byCode = {
      {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
      {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
      {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
      {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
      {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
      {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
      {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"no", L::Norwegian},
      {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
      {"ro", L::Romanian},      {"ru", L::Russian},       {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
      {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
      {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
      {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
  };
  std::string code = lower(language);
  // "es_ES.UTF-8" or "pt-BR" style values carry their country after the code.
  std::string region = lower(country);
  std::size_t cut = code.find_first_of("_-.@");
  if (cut != std::string::npos) {
    // A country passed by the caller wins over one inside the code. For "es_ES.UTF-8" the cut is
    // at 2 and the next stop at 5, so two characters from 3 give "es". "pt-BR" has no further
    // stop, and substr() runs to the end, giving "br".
    if (region.empty() && (code[cut] == '_' || code[cut] == '-')) {
      region = lower(code.substr(cut + 1, code.find_first_of(".@", cut + 1) - cut - 1));
    }
    code.resize(cut);
  }
  if (code == "zh") {
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return L::ChineseTraditional;
    if (region == "cn" || region == "sg" || region == "hans") return L::ChineseSimplified;
    return L::Chinese;
  }
  auto it = byCode.find(code);
  return it == byCode.end() ? L::Unknown : it->second;
}

SystemLanguage deviceLanguage() {
  int forced = overrideLanguage.load();
  // A forced Unknown (42) also counts as an override and is returned without asking the system.
  if (forced >= 0) return static_cast<SystemLanguage>(forced);
  SystemLanguage found = SystemLanguage::Unknown;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null; country may be null in a real entry.
    for (SDL_Locale* l = locales; l->language; ++l) {
      found = languageFromLocale(l->language, l->country ? l->country : "");
      if (found != SystemLanguage::Unknown) break;
    }
    SDL_free(locales);
  }
  return found;
}

void setDeviceLanguageOverride(SystemLanguage language) { overrideLanguage = static_cast<int>(language); }
void clearDeviceLanguageOverride() { overrideLanguage = -1; }

bool setDeviceLanguageOverride(const std::string& code) {
  SystemLanguage l = languageFromLocale(code);
  // An unknown code leaves an earlier override in place.
  if (l == SystemLanguage::Unknown) return false;
  setDeviceLanguageOverride(l);
  return true;
}

}  // namespace vb
