#pragma once
// Opens a web address in the system (browser or store app). Only https addresses
// are opened; the game calls this only behind the parental gate.
#include <functional>
#include <string>

namespace vb {

// True when the system took the address.
bool openUrl(const std::string& url);

// What openUrl hands the address to; the default asks the system. Headless runs and
// tests put a recorder here. Returns the previous one.
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace vb
