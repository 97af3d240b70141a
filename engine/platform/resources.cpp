/*
 * Turns resource names into files under one root folder and reads them. Lookups go through
 * firstFile, which rejects names that could leave the root and then tries a list of extensions in
 * order, so the order of the lists decides which file wins when several share a name. Reads return
 * nothing for a missing file, and log an error as well when a file is found but cannot be read.
 */
#include "engine/platform/resources.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

const std::vector<const char*> kTextExtensions = {".xml", ".json", ".txt"};
const std::vector<const char*> kClipExtensions = {".ogg", ".wav"};
const std::vector<const char*> kByteExtensions = {".xml", ".json", ".txt", ".png", ".bytes", ".ogg", ".wav"};
const std::vector<const char*> kAnyExtension = {".xml", ".json", ".txt", ".ogg", ".wav"};

// Names stay inside the store: no absolute paths, no "..".
bool safeName(const std::string& name) {
  if (name.empty()) return false;
  fs::path p(name);
  // On Windows a name such as "C:x" has a root name without being absolute, hence both tests.
  if (p.is_absolute() || p.has_root_name()) return false;
  // Compares whole path parts, so "a..b" passes while "a/../b" does not.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  // The error_code form makes an unreachable path count as no file instead of throwing.
  return fs::is_regular_file(p, ec);
}

}  // namespace

ResourceStore::ResourceStore(std::string folder) : folder_(std::move(folder)) {}

ResourceStore& ResourceStore::global() {
  static ResourceStore store;
  return store;
}

std::string ResourceStore::root() const { return folder_.empty() ? assetPath("resources") : folder_; }

std::string ResourceStore::firstFile(const std::string& name, const std::vector<const char*>& extensions,
                                     bool exactFirst) const {
  if (!safeName(name)) {
    Log::error("resources: '" + name + "' is not a resource name (a relative path without '..')");
    return {};
  }
  fs::path base = fs::path(root()) / name;
  if (exactFirst && isFile(base)) return base.string();
  for (const char* ext : extensions) {
    fs::path candidate = base;
    // Appends rather than replaces, so "v1.2" is tried as "v1.2.json" and not as "v1.json".
    candidate += ext;
    if (isFile(candidate)) return candidate.string();
  }
  // A file without an extension is not matched here, so a bare name cannot resolve to it.
  if (base.has_extension() && isFile(base)) return base.string();
  return {};
}

// Image and .bytes extensions are not tried: with only "icon.png" present, "icon" does not exist
// here but "icon.png" does.
bool ResourceStore::exists(const std::string& name) const { return !firstFile(name, kAnyExtension).empty(); }

std::string ResourceStore::textPath(const std::string& name) const { return firstFile(name, kTextExtensions); }

std::optional<std::string> ResourceStore::text(const std::string& name) const {
  std::string path = textPath(name);
  std::string out;
  if (path.empty()) return std::nullopt;
  std::string why;
  if (!readTextFile(path, out, kMaxAssetFileBytes, &why)) {
    Log::error("resources: cannot read " + path + " (" + why + ")");
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<unsigned char>> ResourceStore::bytes(const std::string& name) const {
  std::string path = firstFile(name, kByteExtensions, true);
  std::vector<unsigned char> out;
  if (path.empty()) return std::nullopt;
  std::string why;
  if (!readBinaryFile(path, out, kMaxImageFileBytes, &why)) {
    Log::error("resources: cannot read " + path + " (" + why + ")");
    return std::nullopt;
  }
  return out;
}

std::string ResourceStore::clipPath(const std::string& name) const { return firstFile(name, kClipExtensions); }

std::string ResourceStore::findFirst(const std::vector<std::string>& names) const {
  for (const std::string& n : names)
    if (exists(n)) return n;
  return {};
}

std::string ResourceStore::find(const std::string& name) const {
  // With overrides set, the bare name is tried only if one of the prefixes is empty.
  if (overrides.empty()) return exists(name) ? name : std::string();
  std::vector<std::string> names;
  names.reserve(overrides.size());
  for (const std::string& prefix : overrides) {
    // "Game" and "Game/" both turn "x" into "Game/x".
    if (prefix.empty() || prefix.back() == '/')
      names.push_back(prefix + name);
    else
      names.push_back(prefix + "/" + name);
  }
  return findFirst(names);
}

}  // namespace vb
