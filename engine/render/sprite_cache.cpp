#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// 64-bit FNV-1a over 8-byte words, then the tail bytes: a key and a check, not a defence.
std::uint64_t hashBytes(const unsigned char* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, data + i, 8);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * kPrime;
  return h ^ (h >> 32);
}

// A disk entry: this header, then width * height RGBA pixels, rows top to bottom.
struct DiskHeader {
  char magic[8];
  std::uint64_t source;  // hash of the SVG file's bytes
  float scale;
  std::int32_t width, height;
  std::uint32_t reserved;
  std::uint64_t pixels;  // hash of the pixel bytes
};
constexpr char kMagic[8] = {'V', 'B', 'S', 'P', 'R', 'P', 'X', '1'};

std::string entryPath(const std::string& folder, std::uint64_t source, float scale) {
  std::uint32_t scaleBits;
  std::memcpy(&scaleBits, &scale, 4);
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-%08x.px", static_cast<unsigned long long>(source), scaleBits);
  return (std::filesystem::path(folder) / name).string();
}

// The header of an entry that fits this source, scale and file size; false otherwise.
bool readHeader(const std::string& file, std::uint64_t source, float scale, DiskHeader& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(&out), sizeof out)) return false;
  if (std::memcmp(out.magic, kMagic, 8) != 0 || out.source != source || out.scale != scale) return false;
  if (out.width <= 0 || out.height <= 0 || out.width > 16384 || out.height > 16384) return false;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  return !ec && size == sizeof out + static_cast<std::uintmax_t>(out.width) * out.height * 4;
}

// The pixels of an entry whose header was read, when they still match its check.
SDL_Surface* readPixels(const std::string& file, const DiskHeader& expected) {
  std::ifstream in(file, std::ios::binary);
  DiskHeader h;
  if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(&h, &expected, sizeof h) != 0)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const std::size_t row = static_cast<std::size_t>(h.width) * 4;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (int y = 0; y < h.height; ++y) {
    auto* dst = static_cast<unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    if (!in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(row))) {
      SDL_FreeSurface(s);
      return nullptr;
    }
    hash = hashBytes(dst, row, hash);
  }
  if (hash != h.pixels) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Writes an entry beside its final name and renames it there, so that a reader never
// sees half of one. No sync: a torn entry fails its check and is made again.
void writeEntry(const std::string& file, std::uint64_t source, float scale, SDL_Surface* s) {
  DiskHeader h{};
  std::memcpy(h.magic, kMagic, 8);
  h.source = source;
  h.scale = scale;
  h.width = s->w;
  h.height = s->h;
  const std::size_t row = static_cast<std::size_t>(s->w) * 4;
  h.pixels = 0xcbf29ce484222325ull;
  for (int y = 0; y < s->h; ++y)
    h.pixels =
        hashBytes(static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch, row, h.pixels);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < s->h; ++y)
      out.write(static_cast<const char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                static_cast<std::streamsize>(row));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

std::shared_ptr<Texture> SpriteCache::svgTexture(const std::string& path, std::vector<unsigned char> bytes) {
  const float scale = scale_;
  if (diskFolder_.empty()) return Texture::fromSurface(rasteriseSvg(bytes, scale));
  const std::uint64_t source = hashBytes(bytes.data(), bytes.size());
  const std::string file = entryPath(diskFolder_, source, scale);
  DiskHeader header;
  if (readHeader(file, source, scale, header)) {
    // Known size: the pixels are read when first needed, and made again if they no longer check out.
    auto shared = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    return Texture::deferred(header.width, header.height, [file, header, shared, scale, path]() -> SDL_Surface* {
      if (SDL_Surface* s = readPixels(file, header)) return s;
      Log::warning("sprite cache: the kept pixels of '" + path + "' are damaged; rasterising it again");
      SDL_Surface* s = toRgba(rasteriseSvg(*shared, scale));
      if (s) writeEntry(file, header.source, scale, s);
      return s;
    });
  }
  SDL_Surface* s = toRgba(rasteriseSvg(bytes, scale));
  if (s) writeEntry(file, source, scale, s);
  return Texture::fromSurface(s);
}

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
  std::shared_ptr<Texture> texture;
  if (svg) {
    texture = svgTexture(path, std::move(bytes));
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
      error = "sprite file '" + path + "' is not a readable image (" + IMG_GetError() + ")";
      return nullptr;
    }
    texture = Texture::fromSurface(surface);
  }
  if (!texture && svg) {
    error = "sprite file '" + path + "' is not a readable image (" + IMG_GetError() + ")";
    return nullptr;
  }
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
