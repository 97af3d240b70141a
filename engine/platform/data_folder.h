#pragma once
// The app's private data folder (settings, caches): the system's per-user folder
// for the game unless the app sets one (--data-dir). Files are read and written
// whole; a write replaces the file atomically.
#include <cstddef>
#include <string>
#include <vector>

namespace vb {

class DataFolder {
 public:
  // The folder, created on first use: the one set, else the system's per-user folder; empty when neither works.
  static std::string path();
  // Uses this folder from now on (empty: back to the system's).
  static void setPath(std::string folder);

  // The full path of a file in the folder; empty for a name that would leave it.
  static std::string file(const std::string& name);
  static bool exists(const std::string& name);
  // False (and an error line) when the file is missing or unreadable.
  static bool read(const std::string& name, std::vector<unsigned char>& out);
  // Replaces the file atomically; a reader sees the old bytes or the new ones.
  static bool write(const std::string& name, const void* data, std::size_t size);
  static bool write(const std::string& name, const std::vector<unsigned char>& data) {
    return write(name, data.data(), data.size());
  }
};

// Writes a temporary file beside path, syncs it and renames it over path.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);

}  // namespace vb
