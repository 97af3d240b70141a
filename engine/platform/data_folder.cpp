/*
 * Turns names into paths inside one folder and reads and writes whole files there. The DataFolder
 * calls that take a name go through file(), which checks it and then asks path() for the folder:
 * the one the app set, else the system's, both kept in one state behind a mutex. Writes end in
 * writeFileAtomically, which fills a temporary file and renames it into place, leaving errno set
 * on failure for the caller's error line.
 */
#include "engine/platform/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

struct FolderState {
  std::mutex mutex;
  std::string chosen;  // set by the app
  std::string system;  // the system's folder, once looked up
  bool systemLooked = false;
};

FolderState& state() {
  static FolderState s;
  return s;
}

// Compares whole path parts, so "a/../b" is refused while "a..b" and "sub/a.json" pass.
bool safeName(const std::string& name) {
  if (name.empty()) return false;
  fs::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken and repeats a
// call that a signal interrupted. Size 0 succeeds without a write.
bool writeAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string DataFolder::path() {
  FolderState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.chosen.empty()) {
    std::error_code ec;
    fs::create_directories(s.chosen, ec);
    return s.chosen;
  }
  if (!s.systemLooked) {
    // Set before the lookup, so a failure is logged once and not retried; later calls return the
    // empty string.
    s.systemLooked = true;
    if (char* pref = SDL_GetPrefPath("velbrooke", "velbrooke")) {
      s.system = pref;
      SDL_free(pref);
      while (s.system.size() > 1 && s.system.back() == '/') s.system.pop_back();
    } else {
      Log::error(std::string("data folder: the system gives none (") + SDL_GetError() + "); use --data-dir");
    }
  }
  return s.system;
}

void DataFolder::setPath(std::string folder) {
  std::lock_guard lock(state().mutex);
  state().chosen = std::move(folder);
}

std::string DataFolder::file(const std::string& name) {
  if (!safeName(name)) {
    Log::error("data folder: '" + name + "' is not a file name inside the folder");
    return {};
  }
  // path() locks the mutex itself, so it must not be held here.
  std::string folder = path();
  if (folder.empty()) return {};
  return (fs::path(folder) / name).string();
}

bool DataFolder::exists(const std::string& name) {
  std::string p = file(name);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool DataFolder::read(const std::string& name, std::vector<unsigned char>& out) {
  std::string p = file(name);
  if (p.empty()) return false;
  std::string why;
  if (!readBinaryFile(p, out, kMaxImageFileBytes, &why)) {
    Log::error("data folder: cannot read " + p + " (" + why + ")");
    return false;
  }
  return true;
}

bool DataFolder::write(const std::string& name, const void* data, std::size_t size) {
  std::string p = file(name);
  if (p.empty()) return false;
  std::error_code ec;
  // The name may contain subfolders, which have to exist before the temporary file can be made.
  fs::create_directories(fs::path(p).parent_path(), ec);
  if (!writeFileAtomically(p, data, size)) {
    Log::error("data folder: cannot write " + p + " (" + std::strerror(errno) + ")");
    return false;
  }
  return true;
}

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  static std::atomic<unsigned> counter{0};
  // The process id and counter keep simultaneous writers apart. Staying in the same folder keeps
  // the rename within one file system.
  std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The bytes must reach the disk before the rename, or a crash could leave the final name on
  // incomplete data.
  bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  // Saved because close() and unlink() may change errno.
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    errno = err;
    return false;
  }
  // The rename itself lasts only once the folder is synced.
  std::string folder = fs::path(path).parent_path().string();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace vb
