/*
 * Finds a regular or bold font file and opens it at a pixel size, keeping both results in one
 * process-wide state. openFont() starts SDL_ttf when first needed and asks findFontFile(), which
 * tries the assets, then the system folders, and for bold finally the regular face. Missing files
 * and failed opens are remembered too, until closeFonts() empties the state. The cache owns the
 * fonts, so pointers from openFont() are invalid after closeFonts(); a later openFont() starts
 * over.
 */
#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Where Debian and other Unix systems keep fonts, searched in order.
const char* const kSystemFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                          "/usr/share/fonts/TTF", "/usr/local/share/fonts", "/usr/share/fonts"};

bool isBoldName(const std::string& file) {
  std::string lower = file;
  // The unsigned char parameter matters: tolower() is undefined for negative values other than
  // EOF, which plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("bold") != std::string::npos;
}

std::string fromAssets(bool bold) {
  if (assetRoot().empty()) return {};
  std::error_code ec;
  fs::path folder = assetPath("fonts");
  if (!fs::is_directory(folder, ec)) return {};
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string ext = e.path().extension().string();
    if (e.is_regular_file(ec) && (ext == ".ttf" || ext == ".TTF" || ext == ".otf")) files.push_back(e.path().string());
  }
  // Directory order is unspecified; sorting makes the choice the same on each run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (isBoldName(fs::path(f).filename().string()) == bold) return f;
  // A font of the wrong weight still beats the system fonts: with only a bold file in assets,
  // regular text uses it as well.
  return files.empty() ? std::string() : files.front();
}

std::string fromSystem(bool bold) {
  const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  for (const char* folder : kSystemFontFolders) {
    fs::path direct = fs::path(folder) / name;
    // The known paths are tried in all folders before the slower recursive search begins.
    if (fs::is_regular_file(direct, ec)) return direct.string();
  }
  // Some systems nest the faces one level deeper.
  for (const char* folder : kSystemFontFolders) {
    if (!fs::is_directory(folder, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == name) return it->path().string();
    }
  }
  return {};
}

// An empty string in `files` means no file was found, and a null in `open` means opening failed.
// `warned` allows one error line for all failures together, and closeFonts() does not reset it.
struct FontState {
  bool ttfStarted = false;
  bool warned = false;
  std::map<bool, std::string> files;
  std::map<std::pair<bool, int>, TTF_Font*> open;
};

FontState& fonts() {
  static FontState s;
  return s;
}

}  // namespace

std::string findFontFile(bool bold) {
  FontState& s = fonts();
  auto it = s.files.find(bold);
  if (it != s.files.end()) return it->second;
  std::string found = fromAssets(bold);
  if (found.empty()) found = fromSystem(bold);
  // Recurses at most once, since the inner call asks for regular; the result is then stored under
  // both weights.
  if (found.empty() && bold) found = findFontFile(false);
  s.files[bold] = found;
  return found;
}

TTF_Font* openFont(bool bold, int pixelSize) {
  // This builds the static state before closeFonts is registered with atexit. Exit runs in reverse
  // order, so the state still exists when the handler uses it.
  FontState& s = fonts();
  auto key = std::make_pair(bold, pixelSize);
  auto it = s.open.find(key);
  if (it != s.open.end()) return it->second;
  if (!s.ttfStarted) {
    // A failed start is not cached, so the next call tries again, but without another log line.
    if (TTF_Init() != 0) {
      if (!s.warned) Log::error(std::string("cannot start the font system: ") + TTF_GetError());
      s.warned = true;
      return nullptr;
    }
    s.ttfStarted = true;
    // Whatever opened fonts (a screen, a test, a tool), they are closed at exit at the latest.
    static const bool closedAtExit = std::atexit(closeFonts) == 0;
    (void)closedAtExit;
  }
  std::string file = findFontFile(bold);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!font && !s.warned) {
    Log::error(file.empty() ? std::string("no font found: put a .ttf in assets/fonts or install fonts-dejavu-core")
                            : "cannot open the font '" + file + "': " + TTF_GetError());
    s.warned = true;
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null is stored as well, so a missing font isn't searched for and opened again on each call.
  s.open[key] = font;
  return font;
}

void closeFonts() {
  FontState& s = fonts();
  // Fonts have to be closed before TTF_Quit(). A repeated call, such as the one at exit, finds
  // empty maps and a cleared flag and does nothing.
  for (auto& [key, font] : s.open)
    if (font) TTF_CloseFont(font);
  s.open.clear();
  s.files.clear();
  if (s.ttfStarted) TTF_Quit();
  s.ttfStarted = false;
}

}  // namespace vb
