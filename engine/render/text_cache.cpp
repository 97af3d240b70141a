/*
 * Turns text into textures with SDL_ttf and keeps them in a map keyed by text, boldness, pixel
 * size and alignment. A miss in get() splits the text into lines, renders each one and copies them
 * into a single block. Each hit stamps the entry with the current frame, and endFrame() advances
 * that counter and evicts by age, so it has to be called once per frame.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "engine/render/fonts.h"
#include "engine/render/texture.h"

namespace vb {
namespace {

// Entries kept after their last use, in frames, once the cache holds many.
constexpr unsigned long long kKeepFrames = 120;
// Up to and including this count nothing is evicted, whatever its age.
constexpr std::size_t kSoftLimit = 64;

// Empty lines are kept, because callers derive the height from the count: "a\n\nb" gives 3 lines,
// "a\n" gives 2 and empty text gives 1. A "\r" before the break is dropped so that it is not
// drawn.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (true) {
    auto nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

TextCache& TextCache::global() {
  static TextCache cache;
  return cache;
}

int TextCache::lineHeight(bool bold, int pixelSize) {
  TTF_Font* font = openFont(bold, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

bool TextCache::measure(const std::string& text, bool bold, int pixelSize, int& width, int& height) {
  width = height = 0;
  TTF_Font* font = openFont(bold, pixelSize);
  if (!font) return false;
  std::vector<std::string> lines = splitLines(text);
  for (const auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  height = std::max(1, TTF_FontLineSkip(font)) * static_cast<int>(lines.size());
  return true;
}

std::shared_ptr<Texture> TextCache::get(const std::string& text, bool bold, int pixelSize, int alignment) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  auto key = std::make_tuple(text, bold, pixelSize, alignment);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TTF_Font* font = openFont(bold, pixelSize);
  if (!font) return nullptr;

  std::vector<std::string> lines = splitLines(text);
  std::vector<SDL_Surface*> rendered;
  // Starts at 1 so that text made only of line breaks still gets a surface of valid size.
  int width = 1;
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  for (const auto& line : lines) {
    SDL_Surface* s = nullptr;
    if (!line.empty()) {
      SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (raw) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
      }
    }
    if (s) width = std::max(width, s->w);
    // Null is stored for an empty line too, so that the index stays the line number that sets the
    // row below.
    rendered.push_back(s);
  }
  const int height = lineSkip * static_cast<int>(lines.size());
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (block) {
    SDL_FillRect(block, nullptr, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      SDL_Surface* s = rendered[i];
      if (!s) continue;
      int x = alignment == 0 ? 0 : alignment == 1 ? (width - s->w) / 2 : width - s->w;
      SDL_Rect dst{x, static_cast<int>(i) * lineSkip, s->w, s->h};
      // Copies colour and alpha as they are; blending onto the transparent block would darken the
      // soft glyph edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, block, &dst);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  // fromSurface() takes ownership of the block, so only the line surfaces are freed here.
  auto texture = Texture::fromSurface(block);
  entries_[key] = {texture, frame_};
  return texture;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() <= kSoftLimit) return;
  // An entry last used 120 frames ago stays and one at 121 goes. Its texture lives on while a
  // caller still shares it.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace vb
