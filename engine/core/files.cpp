/*
 * Keeps one process-wide asset folder and resolves asset names against it, and reads and writes
 * whole files. findAssetRoot only returns a candidate; the root changes when setAssetRoot stores
 * it, and assetPath and assetFilesUnder use the value held at the time of the call. Both read
 * functions share readWhole, which answers with a bool and an optional reason text.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vb {
namespace fs = std::filesystem;
namespace {
std::string& root() {
  static std::string r = "assets";
  return r;
}
// Climbs from start until a folder holds assets/scenes, so an unrelated "assets" folder is passed
// over. From /game/build it tries /game/build/assets/scenes, then /game/assets/scenes, and returns
// the "assets" path itself.
std::string searchUp(fs::path start) {
  std::error_code ec;
  for (fs::path p = start; !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p / "assets" / "scenes", ec)) return (p / "assets").string();
    // The parent of a root such as "/" is that root again, so without this check the loop would
    // not end.
    if (p == p.parent_path()) break;
  }
  return {};
}
}  // namespace

const std::string& assetRoot() { return root(); }
void setAssetRoot(std::string folder) { root() = std::move(folder); }

std::string findAssetRoot(const std::string& executableFolder) {
  std::error_code ec;
  if (!executableFolder.empty()) {
    // parent_path works on the text alone: a relative "bin" would run out after one step, so the
    // path is made absolute first.
    std::string found = searchUp(fs::absolute(executableFolder, ec));
    if (!found.empty()) return found;
  }
  return searchUp(fs::current_path(ec));
}

// An absolute argument replaces the root instead of being joined to it, as the / operator of paths
// does.
std::string assetPath(const std::string& relative) { return (fs::path(root()) / relative).string(); }

std::vector<std::string> assetFilesUnder(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = fs::path(root()) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(base, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back(fs::relative(entry.path(), root()).generic_string());
  // Directory iteration has no defined order; sorting gives the same list on each run and
  // platform.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// Reads path whole into out (a std::string or a byte vector), at most maxBytes.
template <class Buffer>
bool readWhole(const std::string& path, Buffer& out, std::size_t maxBytes, std::string* error) {
  out.clear();
  // Failures all leave through here, so a caller never sees a partly filled buffer.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    out.clear();
    return false;
  };
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return fail("no such file");
  if (status.type() == fs::file_type::directory) return fail("it is a folder");
  std::string tooLong = "longer than " + byteCountText(maxBytes);
  // Only a regular file has a size to check beforehand. The loop below still enforces the limit,
  // for devices and for files that grow meanwhile.
  if (status.type() == fs::file_type::regular) {
    std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) return fail(tooLong);
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
  char chunk[65536];
  bool ok = true;
  std::string why;
  for (;;) {
    // With maxBytes 10 and 10 bytes read, room is 1: a file of exactly 10 bytes then yields
    // nothing and passes, an eleventh byte fails.
    std::size_t room = maxBytes - out.size() + 1;  // one byte more than allowed shows a file that is too long
    std::size_t n = std::fread(chunk, 1, std::min(sizeof chunk, room), file);
    out.insert(out.end(), chunk, chunk + n);
    if (out.size() > maxBytes) {
      ok = false;
      why = tooLong;
      break;
    }
    // A short read means either the end of the file or an error, and only ferror tells them apart.
    if (n == 0 || n < std::min(sizeof chunk, room)) {
      if (std::ferror(file)) {
        ok = false;
        why = std::string("a read failed (") + std::strerror(errno) + ")";
      }
      break;
    }
  }
  std::fclose(file);
  return ok ? true : fail(why);
}

}  // namespace

bool readTextFile(const std::string& path, std::string& out, std::size_t maxBytes, std::string* error) {
  return readWhole(path, out, maxBytes, error);
}

bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes,
                    std::string* error) {
  return readWhole(path, out, maxBytes, error);
}

// Uses a larger unit only when it divides evenly, so the text is exact: 2048 gives "2 KB", 1536
// stays "1536 bytes".
std::string byteCountText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

bool writeBinaryFile(const std::string& path, const void* data, std::size_t size) {
  // Opening empties an existing file at once, so its old content is lost even if the write then
  // fails. Missing parent folders are not created.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace vb
