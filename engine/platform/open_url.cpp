#include "engine/platform/open_url.h"

#include <SDL.h>

#include <mutex>

#include "engine/core/log.h"

namespace vb {
namespace {

bool systemOpen(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::error(std::string("open URL: the system cannot open the page (") + SDL_GetError() + ")");
  return false;
}

std::mutex& openerMutex() {
  static std::mutex m;
  return m;
}

UrlOpener& opener() {
  static UrlOpener o = systemOpen;
  return o;
}

}  // namespace

bool openUrl(const std::string& url) {
  // Addresses come from deployment settings: the log names the problem, not the address.
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) {
    Log::error("open URL: refused an address that is not https");
    return false;
  }
  UrlOpener fn;
  {
    // Copied under the lock but called after its release, so an opener may itself call
    // setUrlOpener without deadlocking.
    std::lock_guard lock(openerMutex());
    fn = opener();
  }
  return fn && fn(url);
}

UrlOpener setUrlOpener(UrlOpener o) {
  std::lock_guard lock(openerMutex());
  std::swap(opener(), o);
  // After the swap o holds the previous opener; an empty new one means the system's.
  if (!opener()) opener() = systemOpen;
  return o;
}

}  // namespace vb
