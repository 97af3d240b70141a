#include "engine/core/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vb {
namespace fs = std::filesystem;
namespace {
std::string& root() {
  static std::string r = "assets";
  return r;
}
std::string searchUp(fs::path start) {
  std::error_code ec;
  for (fs::path p = start; !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p / "assets" / "scenes", ec)) return (p / "assets").string();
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
    std::string found = searchUp(fs::absolute(executableFolder, ec));
    if (!found.empty()) return found;
  }
  return searchUp(fs::current_path(ec));
}

std::string assetPath(const std::string& relative) { return (fs::path(root()) / relative).string(); }

std::vector<std::string> assetFilesUnder(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = fs::path(root()) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(base, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back(fs::relative(entry.path(), root()).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

bool readTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool writeBinaryFile(const std::string& path, const void* data, std::size_t size) {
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
