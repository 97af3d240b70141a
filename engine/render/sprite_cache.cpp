/*
 * Turns an asset path into a shared sprite and remembers it under that path. load() reads the
 * image bytes and the sidecar, decodes other formats at once and passes SVG files to svgTexture().
 * That prefers a kept disk entry, then a texture of known size whose pixels wait, and otherwise
 * rasterises on the spot. Deferred textures carry their own inputs, so they do not depend on the
 * cache staying filled. The in-memory key lacks the scale, so setScale() has to empty the map,
 * while disk entries carry the scale in their name and header.
 */
#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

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

// "sprites/lamp.svg" gives "lamp" and "a.b.png" gives "a.b"; a file name whose only dot comes
// first is kept whole.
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

// Returns an error line, or an empty text on success. A missing sidecar counts as success and
// leaves the defaults in `out`. After an error `out` may be half filled, so the caller must drop
// it.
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

// Returns a surface the caller owns, or null. The first pass finds the file's own size; for
// another scale the drawing is rasterised again at the new size instead of stretching pixels. At
// scale 1.5, 100 x 50 becomes 150 x 75.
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

// A length of the root element as the rasteriser reads it: a whole number of pixels
// ("200" or "200px"); false for units, percentages, fractions and anything else.
bool wholePixels(const char* text, int& out) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text) return false;
  if (std::strcmp(end, "px") == 0) end += 2;
  // The range test is written as a negation so that NaN, which fails every comparison, is rejected
  // too.
  if (*end != '\0' || !(v >= 1 && v <= 16384) || v != std::floor(v)) return false;
  out = static_cast<int>(v);
  return true;
}

// The size an SVG file is rasterised at, read from its root element's width and height
// (either may come from the viewBox instead); false when it cannot be read that way.
bool svgPixelSize(const std::vector<unsigned char>& bytes, float scale, int& w, int& h) {
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return false;
  pugi::xml_node root = doc.document_element();
  std::string name = root.name();
  // The root may carry a namespace prefix, so a name ending in ":svg" is accepted too.
  if (name != "svg" && !endsWith(name, ":svg")) return false;
  int box[2] = {0, 0};
  bool hasBox = false;
  if (pugi::xml_attribute viewBox = root.attribute("viewBox")) {
    std::string text = viewBox.value();
    for (char& c : text)
      if (c == ',') c = ' ';
    char parts[4][32];
    // Each %31s leaves room for the terminator in its 32 bytes. The parts are looked at only when
    // all four were read; the first two, the box's origin, do not affect the size.
    hasBox = std::sscanf(text.c_str(), "%31s %31s %31s %31s", parts[0], parts[1], parts[2], parts[3]) == 4 &&
             wholePixels(parts[2], box[0]) && wholePixels(parts[3], box[1]);
  }
  int size[2];
  const char* names[2] = {"width", "height"};
  for (int i = 0; i < 2; ++i) {
    pugi::xml_attribute a = root.attribute(names[i]);
    // The viewBox stands in only for an absent attribute. One that is present but not in whole
    // pixels, such as "100%", makes the whole read fail.
    if (a ? !wholePixels(a.value(), size[i]) : !hasBox) return false;
    if (!a) size[i] = box[i];
  }
  w = size[0];
  h = size[1];
  if (scale != 1) {
    w = std::max(1, static_cast<int>(std::lround(w * scale)));
    h = std::max(1, static_cast<int>(std::lround(h * scale)));
  }
  return w <= 16384 && h <= 16384;
}

// 64-bit FNV-1a over 8-byte words, then the tail bytes: a key and a check, not a defence.
std::uint64_t hashBytes(const unsigned char* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    // Copying avoids a misaligned read; the word takes the machine's byte order, so the hash does
    // too.
    std::memcpy(&w, data + i, 8);
    h = (h ^ w) * kPrime;
    // Multiplying carries changes only towards higher bits; this shift feeds them back into the
    // low ones.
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

// The scale enters the name as its exact bits, so close scales never share a file: scale 1 gives
// "3f800000". The name takes 28 characters, well within the buffer.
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
  // The length must match exactly: a 200 x 100 entry is 40 + 80000 = 80040 bytes. This catches a
  // cut-off file without reading its pixels.
  return !ec && size == sizeof out + static_cast<std::uintmax_t>(out.width) * out.height * 4;
}

// The pixels of an entry whose header was read, when they still match its check.
SDL_Surface* readPixels(const std::string& file, const DiskHeader& expected) {
  std::ifstream in(file, std::ios::binary);
  DiskHeader h;
  // The file may have been replaced since readHeader() ran, so its header must still equal the one
  // the texture's size came from.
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
    // The hash is chained row by row, just as writeEntry() does it. Hashing all pixels in one call
    // would give another value, because each call ends with a final mix.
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
  // Rows are hashed and written without the padding the pitch may add, so the file holds exactly
  // width * height * 4 pixel bytes.
  for (int y = 0; y < s->h; ++y)
    h.pixels =
        hashBytes(static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch, row, h.pixels);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string temp = file + ".tmp";
  {
    // This inner block closes the stream before the rename, so that buffered bytes are out when
    // the file gets its final name.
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

// Takes over the surface: it comes back as it is or is freed after conversion. Null passes
// through, and a failed conversion gives null as well.
SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

std::shared_ptr<Texture> SpriteCache::svgTexture(const std::string& path, std::vector<unsigned char> bytes) {
  // The scale is copied here and into the closures, so a later setScale() does not change what a
  // waiting texture rasterises.
  const float scale = scale_;
  const bool kept = !diskFolder_.empty();
  // Hashing the content instead of the path means an edited file gets a new entry, and identical
  // files share one.
  const std::uint64_t source = kept ? hashBytes(bytes.data(), bytes.size()) : 0;
  const std::string file = kept ? entryPath(diskFolder_, source, scale) : std::string();
  DiskHeader header;
  if (kept && readHeader(file, source, scale, header)) {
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
  int w = 0, h = 0;
  if (!eager_ && svgPixelSize(bytes, scale, w, h)) {
    // The size from the file itself: rasterised when first drawn, then kept.
    auto shared = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    return Texture::deferred(w, h, [file, source, shared, scale, path]() -> SDL_Surface* {
      SDL_Surface* s = toRgba(rasteriseSvg(*shared, scale));
      if (!s)
        Log::error("sprite file '" + path + "' is not a readable image (" + IMG_GetError() + ")");
      else if (!file.empty())
        writeEntry(file, source, scale, s);
      return s;
    });
  }
  SDL_Surface* s = toRgba(rasteriseSvg(bytes, scale));
  if (s && kept) writeEntry(file, source, scale, s);
  return Texture::fromSurface(s);
}

SpriteCache& SpriteCache::global() {
  static SpriteCache cache;
  return cache;
}

// Only successes are stored, so a failed path is read again on the next call. The path is the key
// exactly as given.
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
  // The sidecar is checked before any decoding, and a broken one fails the whole sprite instead of
  // falling back to defaults.
  error = readSidecar(full + ".json", path + ".json", settings);
  if (!error.empty()) return nullptr;

  bool svg = endsWith(path, ".svg") || endsWith(path, ".SVG");
  std::shared_ptr<Texture> texture;
  if (svg) {
    texture = svgTexture(path, std::move(bytes));
  } else {
    // The stream reads straight from `bytes` without copying, so they must stay alive until
    // decoding ends. The 1 tells IMG_Load_RW to close the stream itself, even on failure.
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
  // At scale 2 an SVG 100 pixels wide is rasterised at 200, and a density of 100 becomes 200, so
  // it stays 1 unit wide. The empty rect selects the whole texture.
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

// A scale not above 0 counts as 1. Setting the current scale again returns early and keeps the
// loaded sprites.
void SpriteCache::setScale(float scale) {
  if (scale <= 0) scale = 1;
  if (scale == scale_) return;
  scale_ = scale;
  clear();
}

}  // namespace vb
