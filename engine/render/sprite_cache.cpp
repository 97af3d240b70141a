#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace vb {
namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stemOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// Settings beside the image: "x.svg.json" with pixelsPerUnit and pivot.
struct SpriteSettings {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
};

std::string readSidecar(const std::string& path, const std::string& shownPath, SpriteSettings& out) {
  std::string text, why;
  if (!fileExists(path)) return {};
  if (!readTextFile(path, text, kMaxSettingsFileBytes, &why)) return shownPath + ": cannot read the file (" + why + ")";
  nlohmann::json j;
  if (!parseJsonText(text, j, why)) return shownPath + ": " + why;
  if (!j.is_object()) return shownPath + ": not a valid JSON object";
  if (j.contains("pixelsPerUnit")) {
    const auto& v = j["pixelsPerUnit"];
    if (!v.is_number() || v.get<float>() <= 0) return shownPath + ": pixelsPerUnit must be a number above 0";
    out.pixelsPerUnit = v.get<float>();
  }
  if (j.contains("pivot")) {
    const auto& v = j["pivot"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return shownPath + ": pivot must be [x, y]";
    out.pivot = {v[0].get<float>(), v[1].get<float>()};
  }
  return {};
}

SDL_Surface* rasteriseSvg(const std::vector<unsigned char>& bytes, float scale) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* nominal = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!nominal || scale == 1) return nominal;
  int w = std::max(1, static_cast<int>(std::lround(nominal->w * scale)));
  int h = std::max(1, static_cast<int>(std::lround(nominal->h * scale)));
  SDL_FreeSurface(nominal);
  rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return sized;
}

}  // namespace

SpriteCache& SpriteCache::global() {
  static SpriteCache cache;
  return cache;
}

std::shared_ptr<Sprite> SpriteCache::load(const std::string& path, std::string& error) {
  error.clear();
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;

  std::string full = assetPath(path);
  std::vector<unsigned char> bytes;
  if (!fileExists(full)) {
    error = "sprite file '" + path + "' not found";
    return nullptr;
  }
  std::string why;
  if (!readBinaryFile(full, bytes, kMaxImageFileBytes, &why) || bytes.empty()) {
    error = "sprite file '" + path + "' cannot be read (" + (why.empty() ? "it is empty" : why) + ")";
    return nullptr;
  }
  SpriteSettings settings;
  error = readSidecar(full + ".json", path + ".json", settings);
  if (!error.empty()) return nullptr;

  bool svg = endsWith(path, ".svg") || endsWith(path, ".SVG");
  SDL_Surface* surface = nullptr;
  if (svg) {
    surface = rasteriseSvg(bytes, scale_);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    surface = IMG_Load_RW(rw, 1);
  }
  if (!surface) {
    error = "sprite file '" + path + "' is not a readable image (" + IMG_GetError() + ")";
    return nullptr;
  }
  auto texture = Texture::fromSurface(surface);
  if (!texture) {
    error = "sprite file '" + path + "' could not be converted";
    return nullptr;
  }
  // An SVG drawn at the screen's scale keeps its size in world units.
  float density = settings.pixelsPerUnit * (svg ? scale_ : 1.0f);
  auto sprite = Sprite::fromTexture(std::move(texture), {}, settings.pivot, density, stemOf(path));
  sprites_[path] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> SpriteCache::load(const std::string& path) {
  std::string error;
  auto sprite = load(path, error);
  if (!sprite) Log::error(error);
  return sprite;
}

bool SpriteCache::contains(const std::string& path) const { return sprites_.count(path) != 0; }

void SpriteCache::clear() { sprites_.clear(); }

void SpriteCache::setScale(float scale) {
  if (scale <= 0) scale = 1;
  if (scale == scale_) return;
  scale_ = scale;
  clear();
}

}  // namespace vb
