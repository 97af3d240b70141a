#pragma once
// The device's language in the numbering of the common engine's system-language
// list (English 10, Spanish 34, Unknown 42), from the system's preferred locales;
// tests and the app's --lang set an override.
#include <string>

namespace vb {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The override when one is set, else the first preferred locale of the system that
// names a known language; Unknown when none does.
SystemLanguage deviceLanguage();
// deviceLanguage() as the integer the language tables compare.
inline int deviceLanguageNumber() { return static_cast<int>(deviceLanguage()); }

// The language of an ISO 639 code ("es", "pt", "zh") and an optional ISO 3166 country
// ("TW", "CN"), which only Chinese uses.
SystemLanguage languageFromLocale(const std::string& language, const std::string& country = {});

// Makes deviceLanguage() return this (tests, --lang).
void setDeviceLanguageOverride(SystemLanguage language);
void clearDeviceLanguageOverride();
// The app's --lang value: "en", "es" or "pt" (any locale code works); false for an unknown one.
bool setDeviceLanguageOverride(const std::string& code);

}  // namespace vb
