#pragma once
// Where the game's data lives, and whole-file reads and writes.
#include <cstddef>
#include <string>
#include <vector>

namespace vb {

// The folder holding scenes/, templates/, sprites/ and the rest.
const std::string& assetRoot();
void setAssetRoot(std::string folder);
// Looks for an "assets" folder beside the executable and in the folders above it,
// then in the working folder and above; empty when there is none.
std::string findAssetRoot(const std::string& executableFolder);
// A path inside the asset folder.
std::string assetPath(const std::string& relative);

// Files with this extension (".json") under a folder of the assets, recursively, as
// sorted paths relative to the asset folder ("skeletons/dancer.json").
std::vector<std::string> assetFilesUnder(const std::string& folder, const std::string& extension);

// Largest whole-file reads by kind of file, in bytes.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;  // deployment settings, small lists
inline constexpr std::size_t kMaxAssetFileBytes = std::size_t{16} << 20;    // scenes, templates, skeletons, tables
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{32} << 20;    // sprites and other images
inline constexpr std::size_t kMaxScriptFileBytes = std::size_t{64} << 20;   // input scripts and recordings

// Reads a whole file. False when it is missing, a folder, unreadable or longer than
// maxBytes (reading stops there, so a device file never fills memory); the reason
// ("it is a folder", "longer than 1 MB") goes to error when given.
bool readTextFile(const std::string& path, std::string& out, std::size_t maxBytes = kMaxAssetFileBytes,
                  std::string* error = nullptr);
bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes = kMaxImageFileBytes,
                    std::string* error = nullptr);
// A byte count for messages: "512 bytes", "16 KB", "1 MB".
std::string byteCountText(std::size_t bytes);
bool writeBinaryFile(const std::string& path, const void* data, std::size_t size);
bool fileExists(const std::string& path);

}  // namespace vb
