#pragma once
// Where the game's data lives, and whole-file reads and writes.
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

bool readTextFile(const std::string& path, std::string& out);
bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out);
bool writeBinaryFile(const std::string& path, const void* data, std::size_t size);
bool fileExists(const std::string& path);

}  // namespace vb
